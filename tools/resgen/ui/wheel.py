"""The lucky wheel."""
import math

import cairo

import glyphs
from common import rgb, vgrad, radial, lighter, RED_DARK, GREEN, GREEN_DARK, ORANGE, ORANGE_DARK, WHITE

from .pieces import button, word, disc_button
from .registry import image


@image("wheel_bg.png", [312, 312], ["lucky wheel"])
def _wheel_bg(p):
    ctx = p.ctx
    c = 156
    ctx.arc(c, c + 3, 152, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    ctx.arc(c, c, 152, 0, 2 * math.pi)
    ctx.set_source(vgrad(4, 308, [(0, (255, 120, 120)), (1, (180, 40, 60))]))
    ctx.fill()
    ctx.arc(c, c, 140, 0, 2 * math.pi)
    ctx.set_source(vgrad(16, 296, [(0, (255, 220, 120)), (1, (226, 150, 30))]))
    ctx.set_line_width(6)
    ctx.stroke()
    ctx.arc(c, c, 132, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb((120, 20, 40)))
    ctx.fill()
    for i in range(18):
        a = i * 2 * math.pi / 18
        x, y = c + 146 * math.cos(a), c + 146 * math.sin(a)
        ctx.arc(x, y, 4.5, 0, 2 * math.pi)
        ctx.set_source(radial(x, y, 0, 4.5, [(0, WHITE), (1, (255, 220, 120) if i % 2 else (255, 250, 200))]))
        ctx.fill()


@image("wheel_rotation.png", [261, 261], ["lucky wheel: turning disc"], note="six sectors centred on 90 + 60 i degrees")
def _wheel_rot(p):
    ctx = p.ctx
    c = 130.5
    # Light enough for the amounts' dark teal (66, 102, 109) to reach 4.5 : 1 (tools/resgen/check_contrast.py).
    cols = [(255, 232, 150), (255, 212, 216), (196, 238, 206), (204, 228, 255), (232, 218, 255), (255, 220, 186)]
    for i in range(6):
        mid = -(90 + 60 * i)  # counter-clockwise from +x in y-up = clockwise on the image
        a0, a1 = math.radians(mid - 30), math.radians(mid + 30)
        ctx.move_to(c, c)
        ctx.arc(c, c, 130, a0, a1)
        ctx.close_path()
        ctx.set_source(radial(c, c, 20, 130, [(0, lighter(cols[i], 0.45)), (1, cols[i])]))
        ctx.fill_preserve()
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.set_line_width(2.5)
        ctx.stroke()
    ctx.arc(c, c, 129, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb((120, 20, 40)))
    ctx.set_line_width(2)
    ctx.stroke()


@image("wheel_center.png", [72, 72], ["lucky wheel: centre cap"])
def _wheel_center(p):
    ctx = p.ctx
    disc_button(p, 36, 35, 32, (255, 190, 50), (200, 110, 20))
    glyphs.draw(ctx, glyphs.star, 36, 35, 40, WHITE)


@image("wheel_pointer.png", [48, 61], ["lucky wheel: pointer"])
def _wheel_pointer(p):
    ctx = p.ctx
    ctx.arc(24, 20, 19, math.pi * 0.85, math.pi * 0.15)
    ctx.line_to(24, 59)
    ctx.close_path()
    ctx.set_source(vgrad(0, 60, [(0, (255, 120, 110)), (1, RED_DARK)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(2.5)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    ctx.arc(24, 20, 7, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()


@image("wheel_start.png", [166, 51], ["lucky wheel: free spin"])
def _wheel_start(p):
    button(p, 0, 0, 166, 51, ORANGE, lip=4)
    word(p, "FREE SPIN", 83, 23.5, 20, edge=ORANGE_DARK, max_w=140)


@image("wheel_ad.png", [166, 51], ["lucky wheel: spin for a video"])
def _wheel_ad(p):
    button(p, 0, 0, 166, 51, GREEN, lip=4)
    glyphs.draw(p.ctx, glyphs.play, 32, 23.5, 24, WHITE)
    word(p, "SPIN", 98, 23.5, 20, edge=GREEN_DARK)
