"""The coin and the diamond, and the flashes of their fly-in."""
import math

import glyphs
from common import radial, WHITE

from .registry import image


def _coin_pic(p, size):
    glyphs.draw(p.ctx, glyphs.coin, size / 2.0, size / 2.0, size * 0.98)


def _diamond_pic(p, size):
    glyphs.draw(p.ctx, glyphs.diamond, size / 2.0, size / 2.0, size * 0.98)


@image("coin.png", [22, 22], ["coin indicator", "game-over coins"], scale=3)
def _coin(p):
    _coin_pic(p, 22)


@image("diamond.png", [22, 22], ["diamond indicator", "reward", "wheel", "shop", "card window"], scale=3)
def _diamond(p):
    _diamond_pic(p, 22)


def _shine(p, col, size):
    ctx = p.ctx
    c = size / 2.0
    for i in range(8):
        a = i * math.pi / 4
        ctx.move_to(c, c)
        ctx.arc(c, c, c * (0.98 if i % 2 == 0 else 0.6), a - 0.09, a + 0.09)
        ctx.close_path()
    ctx.set_source(radial(c, c, 0, c, [(0, col, 0.95), (1, col, 0)]))
    ctx.fill()
    ctx.arc(c, c, c * 0.45, 0, 2 * math.pi)
    ctx.set_source(radial(c, c, 0, c * 0.45, [(0, WHITE, 0.95), (1, col, 0)]))
    ctx.fill()


def _glow_ring(p, col, size):
    ctx = p.ctx
    c = size / 2.0
    ctx.arc(c, c, c, 0, 2 * math.pi)
    ctx.set_source(radial(c, c, c * 0.3, c, [(0, col, 0), (0.6, col, 0.7), (1, col, 0)]))
    ctx.fill()


@image("coin_shine.png", [32, 32], ["coin fly-in flash"])
def _coin_shine(p):
    _shine(p, (255, 230, 120), 32)


@image("coin_pink.png", [32, 32], ["coin fly-in flash"])
def _coin_pink(p):
    _glow_ring(p, (255, 150, 190), 32)


@image("diamond_shine.png", [32, 32], ["diamond fly-in flash"])
def _diamond_shine(p):
    _shine(p, (170, 236, 255), 32)


@image("diamond_pink.png", [32, 32], ["diamond fly-in flash"])
def _diamond_pink(p):
    _glow_ring(p, (230, 150, 255), 32)
