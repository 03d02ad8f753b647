"""The offerwall."""
import math

import glyphs
from common import (rgb, vgrad, rounded_rect, lighter, darker, PANEL_TOP, PANEL_BOTTOM, PANEL_EDGE, BLUE,
                    PINK, PINK_DARK, PURPLE, WHITE)

from .pieces import button, word
from .registry import image


@image("offerwall_bg.png", [283, 345], ["offerwall panel"])
def _ow_bg(p):
    ctx = p.ctx
    rounded_rect(ctx, 2, 4, 279, 339, 20)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()
    rounded_rect(ctx, 2, 2, 279, 339, 20)
    ctx.set_source_rgba(*rgb(PANEL_EDGE))
    ctx.fill()
    rounded_rect(ctx, 5, 5, 273, 333, 17)
    ctx.set_source(vgrad(5, 338, [(0, PANEL_TOP), (1, PANEL_BOTTOM)]))
    ctx.fill()
    ctx.save()
    rounded_rect(ctx, 5, 5, 273, 333, 17)
    ctx.clip()
    ctx.rectangle(0, 0, 283, 56)
    ctx.set_source(vgrad(5, 56, [(0, lighter(PINK, 0.2)), (1, PINK_DARK)]))
    ctx.fill()
    ctx.restore()


def _offer(p, col, glyph, title, sub):
    ctx = p.ctx
    button(p, 0, 0, 256, 117, col, r=18, lip=5)
    ctx.arc(52, 56, 34, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.22)
    ctx.fill()
    glyphs.draw(ctx, glyph, 52, 56, 44, WHITE)
    word(p, title, 164, 42, 21, edge=darker(col, 0.45), max_w=160)
    p.text(sub, 164, 74, 12, WHITE, max_w=160)
    glyphs.draw(ctx, glyphs.diamond, 226, 96, 18)


@image("offerwall_ironsource.png", [256, 117], ["offerwall: first offer wall"])
def _ow_a(p):
    _offer(p, BLUE, glyphs.gift, "OFFER WALL", "Finish tasks, earn diamonds")


@image("offerwall_tapjoy.png", [256, 117], ["offerwall: second offer wall"])
def _ow_b(p):
    _offer(p, PURPLE, glyphs.star, "PLAY & EARN", "Try new games, earn diamonds")
