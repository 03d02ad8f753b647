"""The daily check-in's day tiles."""
import math

import glyphs
from common import rgb, vgrad, radial, rounded_rect, lighter, darker, BLUE_DARK, GREEN, YELLOW, ORANGE_DARK, WHITE

from .registry import image


def _checkin(p, body, band, glyph, glow=False):
    ctx = p.ctx
    if glow:
        rounded_rect(ctx, 0, 0, 64, 86, 12)
        ctx.set_source_rgba(*rgb(YELLOW, 0.9))
        ctx.fill()
    rounded_rect(ctx, 2, 2, 60, 82, 10)
    ctx.set_source(vgrad(2, 84, [(0, lighter(body, 0.2)), (1, body)]))
    ctx.fill()
    ctx.save()
    rounded_rect(ctx, 2, 2, 60, 82, 10)
    ctx.clip()
    # The bands are dark enough for the white day number and bonus (4.5 : 1, tools/resgen/check_contrast.py).
    ctx.rectangle(0, 0, 64, 22)  # the day number's band (its label hangs from y = 79)
    ctx.rectangle(0, 64, 64, 22)  # the bonus band (its label stands on y = 7)
    ctx.set_source_rgba(*rgb(band))
    ctx.fill()
    ctx.restore()
    glyph(ctx)


@image("checkin_past.png", [64, 86], ["daily check-in: day already collected"])
def _ck_past(p):
    def g(ctx):
        glyphs.draw(ctx, glyphs.diamond, 32, 43, 28)
        ctx.arc(32, 43, 16, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb(GREEN, 0.85))
        ctx.fill()
        glyphs.draw(ctx, glyphs.check, 32, 43, 24, WHITE)
    _checkin(p, (196, 206, 204), (88, 100, 98), g)


@image("checkin_now.png", [64, 86], ["daily check-in: today's tile"])
def _ck_now(p):
    def g(ctx):
        ctx.arc(32, 43, 20, 0, 2 * math.pi)
        ctx.set_source(radial(32, 43, 0, 20, [(0, WHITE, 0.9), (1, WHITE, 0)]))
        ctx.fill()
        glyphs.draw(ctx, glyphs.diamond, 32, 43, 32)
    _checkin(p, (255, 226, 120), darker(ORANGE_DARK, 0.25), g, glow=True)


@image("checkin_future.png", [64, 86], ["daily check-in: a day to come"])
def _ck_future(p):
    _checkin(p, (170, 220, 240), BLUE_DARK, lambda ctx: glyphs.draw(ctx, glyphs.diamond, 32, 43, 30))
