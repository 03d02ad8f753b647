"""The kit's windows: the panel and its caps, close buttons, text plates, buttons, rules and record marks."""
import math

import cairo

import glyphs
from common import (rgb, vgrad, rounded_rect, lighter, darker, PANEL_TOP, PANEL_EDGE, BLUE, RED, RED_DARK,
                    GREEN, WHITE, DARK2)

from .pieces import button, field, disc_button
from .registry import Pic, image


PANEL_W = 312
TOP_H, MID_H, BOT_H = 64, 8, 28
# Deep enough for the windows' white titles (4.5 : 1, tools/resgen/check_contrast.py).
HEADER = (24, 100, 128)


def _panel_full():
    """The whole panel drawn once at 2 px/pt; the three caps are cut from it so they join exactly."""
    s = 2
    h = TOP_H + MID_H + BOT_H
    p = Pic(PANEL_W, h, s)
    ctx = p.ctx
    x0, x1, r = 2.0, PANEL_W - 2.0, 18.0
    body_bottom = h - 5
    # shadow under the bottom edge
    rounded_rect(ctx, x0, 20, x1 - x0, body_bottom - 20 + 4, r)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.fill()
    rounded_rect(ctx, x0, 2, x1 - x0, body_bottom - 2, r)
    ctx.set_source_rgba(*rgb(PANEL_EDGE))
    ctx.fill()
    rounded_rect(ctx, x0 + 3, 5, x1 - x0 - 6, body_bottom - 8, r - 3)
    ctx.set_source_rgba(*rgb(PANEL_TOP))
    ctx.fill()
    # header band behind the title (titles hang 22 points below the top edge, size 24)
    ctx.save()
    rounded_rect(ctx, x0 + 3, 5, x1 - x0 - 6, 200, r - 3)
    ctx.clip()
    ctx.rectangle(0, 0, PANEL_W, 53)
    ctx.set_source(vgrad(5, 53, [(0, lighter(HEADER, 0.1)), (1, HEADER)]))
    ctx.fill()
    ctx.rectangle(0, 53, PANEL_W, 2)
    ctx.set_source_rgba(*rgb(darker(HEADER, 0.25)))
    ctx.fill()
    ctx.rectangle(0, 5, PANEL_W, 4)  # the shine on the rim, above the title
    ctx.set_source_rgba(1, 1, 1, 0.18)
    ctx.fill()
    ctx.restore()
    return p.done(), s


def panel_parts():
    img, s = _panel_full()
    t, m = TOP_H * s, (TOP_H + MID_H) * s
    return img.crop((0, 0, img.size[0], t)), img.crop((0, t, img.size[0], m)), img.crop((0, m, img.size[0], img.size[1]))


@image("window_bg_top.png", [PANEL_W, TOP_H], ["window panel: top cap"], note="scaled to the panel width, keeping its aspect")
def _win_top(p):
    return panel_parts()[0]


@image("window_bg_scale.png", [PANEL_W, MID_H], ["window panel: stretched middle"], note="stretched between the caps")
def _win_mid(p):
    return panel_parts()[1]


@image("window_bg_bottom.png", [PANEL_W, BOT_H], ["window panel: bottom cap"], note="scaled to the panel width, keeping its aspect")
def _win_bot(p):
    return panel_parts()[2]


def _close(p, col=RED, dark=RED_DARK):
    disc_button(p, 22, 21, 17, col, dark)
    ctx = p.ctx
    ctx.arc(22, 21, 17, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(2.5)
    ctx.stroke()
    glyphs.draw(ctx, lambda c: glyphs.cross(c, 0.18), 22, 21, 24, WHITE)


@image("window_button_close.png", [44, 44], ["every window: close button"])
def _win_close(p):
    _close(p)


@image("offerwall_close.png", [44, 44], ["offerwall: close button"])
def _ow_close(p):
    _close(p)


@image("promo_close.png", [44, 44], ["promotion popup: close button"])
def _promo_close(p):
    _close(p, DARK2, (20, 20, 24))


@image("window_text_bg.png", [223, 36], ["window text boxes and plates"], note="stretched to each box's size")
def _text_bg(p):
    field(p, 0.5, 0.5, 222, 35, 9)


@image("window_profile_text_bg.png", [232, 29], ["profile: code and version boxes"])
def _ptext_bg(p):
    # The light field holds the dark value; a dark tag at its left holds the white caption ("My Code",
    # "Version"), so both reach 4.5 : 1 (tools/resgen/check_contrast.py).
    field(p, 0.5, 0.5, 231, 28, 8)
    ctx = p.ctx
    rounded_rect(ctx, 0.5, 0.5, 92, 28, 8)
    ctx.rectangle(60, 0.5, 32.5, 28)
    ctx.set_source(vgrad(0.5, 28.5, [(0, (52, 106, 116)), (1, (40, 88, 98))]))
    ctx.fill()


@image("alpha_bg.png", [24, 24], ["edit fields: nine-slice background"], note="nine-slice; nearly clear so the box below shows",
       extra={"nineSlice": [10, 10, 10, 10]})
def _alpha_bg(p):
    ctx = p.ctx
    rounded_rect(ctx, 0.5, 0.5, 23, 23, 8)
    ctx.set_source_rgba(1, 1, 1, 0.12)
    ctx.fill()


@image("window_list_bg.png", [24, 24], ["paged list windows: the bed under the rows"],
       note="nine-slice (a third each side); dark, so the rows' light teal (65, 199, 186) reaches 4.5 : 1")
def _list_bg(p):
    ctx = p.ctx
    rounded_rect(ctx, 0, 0, 24, 24, 8)
    ctx.set_source_rgba(*rgb((30, 40, 48)))
    ctx.fill()


# The dialogs' buttons carry a white title from the screen: deep bodies and a faint shine, so that the
# title reaches 4.5 : 1 (tools/resgen/check_contrast.py).
@image("button_bg_blue.png", [114, 42], ["window OK buttons", "quit prompt NO"])
def _btn_blue(p):
    button(p, 0, 0, 114, 42, (24, 92, 150), lip=3.5, r=14, shine=(0.12, 0.02), top=0.1)


@image("button_bg_red.png", [114, 42], ["quit prompt YES"])
def _btn_red(p):
    button(p, 0, 0, 114, 42, (180, 40, 40), lip=3.5, r=14, shine=(0.12, 0.02), top=0.1)


@image("window_under_line.png", [282, 1], ["window list rules"], scale=2)
def _underline(p):
    ctx = p.ctx
    ctx.rectangle(0, 0, 282, 1)
    g = cairo.LinearGradient(0, 0, 282, 0)
    g.add_color_stop_rgba(0, *rgb(PANEL_EDGE, 0))
    g.add_color_stop_rgba(0.15, *rgb(PANEL_EDGE, 1))
    g.add_color_stop_rgba(0.85, *rgb(PANEL_EDGE, 1))
    g.add_color_stop_rgba(1, *rgb(PANEL_EDGE, 0))
    ctx.set_source(g)
    ctx.fill()


@image("record_success.png", [18, 18], ["gift records: delivered"], scale=3)
def _rec_ok(p):
    ctx = p.ctx
    ctx.arc(9, 9, 8.5, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(GREEN))
    ctx.fill()
    glyphs.draw(ctx, glyphs.check, 9, 9, 14, WHITE)


@image("record_failure.png", [18, 18], ["gift records: refused"], scale=3)
def _rec_fail(p):
    ctx = p.ctx
    ctx.arc(9, 9, 8.5, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(RED))
    ctx.fill()
    glyphs.draw(ctx, glyphs.cross, 9, 9, 14, WHITE)
