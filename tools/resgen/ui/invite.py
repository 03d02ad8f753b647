"""The invitation scene and its windows."""
from PIL import Image

import glyphs
from common import Canvas, rgb, COUNTER, PANEL_EDGE, BLUE, GREEN, GREEN_DARK, ORANGE, ORANGE_DARK, WHITE

from .kit import panel_parts
from .pieces import button, word, pill
from .registry import image


@image("invite_header.png", [290, 24], ["invitations: header"])
def _inv_header(p):
    word(p, "INVITE FRIENDS, EARN TOGETHER", 145, 12, 17, fill=COUNTER, edge=(40, 30, 20, 160), max_w=286)


@image("invite_diamond_title.png", [169, 32], ["invitations: caption beside the bonus"])
def _inv_dtitle(p):
    glyphs.draw(p.ctx, glyphs.diamond, 16, 16, 28)
    p.text("Diamonds", 96, 16, 20, (255, 150, 65), stroke=1.2, stroke_fill=(120, 50, 10, 255), max_w=132)


@image("invite_list_normal.png", [134, 33], ["invitations: friends list button"])
def _il_n(p):
    pill(p, BLUE, "Friends List")


@image("invite_list_highlight.png", [134, 33], ["invitations: friends list button, pressed"])
def _il_h(p):
    pill(p, BLUE, "Friends List", True)


@image("invite_share.png", [189, 42], ["invitations: share"])
def _inv_share(p):
    button(p, 0, 0, 189, 42, ORANGE, lip=3.5, r=16)
    glyphs.draw(p.ctx, glyphs.share, 40, 19.5, 22, WHITE)
    word(p, "SHARE", 104, 19.5, 19, edge=ORANGE_DARK)


@image("invite_sp_line.png", [312, 34], ["invitations: separator between the two panels"])
def _inv_sp(p):
    mid = panel_parts()[1]  # the panel body's own column, so the separator joins both panels
    s = p.s
    img = mid.resize((mid.size[0], int(34 * s)), Image.Resampling.NEAREST)
    cv = Canvas(*img.size)
    ctx = cv.ctx
    ctx.scale(s, s)
    ctx.set_source_rgba(*rgb(PANEL_EDGE))
    ctx.set_dash([6, 5])
    ctx.set_line_width(2)
    ctx.move_to(24, 17)
    ctx.line_to(312 - 24, 17)
    ctx.stroke()
    img.alpha_composite(cv.image())
    return img


@image("invite_submit.png", [114, 42], ["invitations: submit a code"])
def _inv_submit(p):
    button(p, 0, 0, 114, 42, GREEN, lip=3.5, r=14)
    word(p, "SUBMIT", 57, 19.5, 17, edge=GREEN_DARK)
