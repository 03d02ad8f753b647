"""The armory: its light, tiles, frame and unlock buttons."""
import math

import glyphs
from common import rgb, vgrad, radial, rounded_rect, lighter, darker, GREEN, YELLOW, YELLOW_DARK, PINK, WHITE

from .pieces import button, word
from .registry import image


@image("weapon_light.png", [375, 680], ["armory: light behind the preview"], note="stretched to the visible width x 0.837 of its height")
def _wlight(p):
    ctx = p.ctx
    cx, cy = 187.5, 340
    for i in range(16):
        a = i * math.pi / 8
        ctx.move_to(cx, cy)
        ctx.line_to(cx + 700 * math.cos(a - 0.09), cy + 700 * math.sin(a - 0.09))
        ctx.line_to(cx + 700 * math.cos(a + 0.09), cy + 700 * math.sin(a + 0.09))
        ctx.close_path()
    ctx.set_source(radial(cx, cy, 10, 330, [(0, (255, 246, 200), 0.5), (1, (255, 246, 200), 0)]))
    ctx.fill()
    ctx.arc(cx, cy, 170, 0, 2 * math.pi)
    ctx.set_source(radial(cx, cy, 0, 170, [(0, (255, 250, 220), 0.55), (1, (255, 250, 220), 0)]))
    ctx.fill()


def _tile(p, col, dark):
    ctx = p.ctx
    rounded_rect(ctx, 2, 3.5, 66, 65, 12)
    ctx.set_source_rgba(*rgb(dark))
    ctx.fill()
    rounded_rect(ctx, 2, 2, 66, 64, 12)
    ctx.set_source(vgrad(2, 66, [(0, lighter(col, 0.15)), (1, col)]))
    ctx.fill()
    rounded_rect(ctx, 6, 6, 58, 56, 9)
    ctx.set_source(radial(35, 30, 4, 40, [(0, lighter(col, 0.25)), (1, darker(col, 0.1))]))
    ctx.fill()


@image("weapon_bg.png", [70, 70], ["armory: locked tile, first page"])
def _wbg(p):
    _tile(p, (52, 112, 140), (28, 66, 86))


@image("weapon_bg_pink.png", [70, 70], ["armory: locked tile, second page"])
def _wbg_pink(p):
    _tile(p, (150, 70, 130), (90, 36, 80))


@image("weapon_bg_white.png", [70, 70], ["armory: unlocked tile"])
def _wbg_white(p):
    _tile(p, (236, 240, 236), (170, 180, 176))


@image("weapon_fg_yellow.png", [70, 70], ["armory: selection frame"])
def _wfg(p):
    ctx = p.ctx
    rounded_rect(ctx, 2, 2, 66, 66, 12)
    ctx.set_source_rgba(*rgb(YELLOW))
    ctx.set_line_width(4)
    ctx.stroke()
    rounded_rect(ctx, 4.5, 4.5, 61, 61, 10)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.set_line_width(1.2)
    ctx.stroke()
    glyphs.draw(ctx, glyphs.check, 57, 57, 12, YELLOW_DARK)


def _unlock_button(p, col, glyph_fn, label):
    button(p, 0, 0, 137, 42, col, lip=3.5, r=14)
    ctx = p.ctx
    rounded_rect(ctx, 5, 4, 34, 31, 10)
    ctx.set_source_rgba(0, 0, 0, 0.18)
    ctx.fill()
    glyph_fn()
    word(p, label, 88, 19.5, 15, edge=darker(col, 0.45), max_w=90)


@image("weapon_coin.png", [137, 42], ["armory: unlock for coins"], note="the price label stands at (22, 12)")
def _wcoin(p):
    _unlock_button(p, YELLOW_DARK, lambda: glyphs.draw(p.ctx, glyphs.coin, 22, 12.5, 14), "UNLOCK")


@image("weapon_ad.png", [137, 42], ["armory: unlock for a video"])
def _wad(p):
    _unlock_button(p, GREEN, lambda: glyphs.draw(p.ctx, glyphs.play, 22, 19.5, 20, WHITE), "FREE")


@image("weapon_diamond.png", [137, 42], ["armory: unlock for diamonds"], note="the price label stands at (22, 12)")
def _wdiamond(p):
    _unlock_button(p, PINK, lambda: glyphs.draw(p.ctx, glyphs.diamond, 22, 12.5, 15), "UNLOCK")
