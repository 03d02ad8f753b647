"""The round in play: the game node's buttons, banners and cheers, the dish, the backdrop."""
import math

import cairo

import glyphs
from common import (rgb, vgrad, radial, rounded_rect, lighter, rng, COUNTER, RED, RED_DARK, GREEN, ORANGE,
                    ORANGE_DARK, WHITE)

from .pieces import button, word, cheer_image
from .registry import image


@image("main_return.png", [16, 22], ["back-home buttons"])
def _mreturn(p):
    ctx = p.ctx
    ctx.save()
    ctx.translate(8, 11)
    ctx.scale(18, 18)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.translate(0, 0.06)
    glyphs.chevron_left(ctx)
    ctx.restore()
    glyphs.draw(ctx, glyphs.chevron_left, 8, 11, 18, WHITE)


@image("main_home.png", [49, 12], ["back-home buttons"], scale=3)
def _mhome(p):
    p.text("HOME", 24.5, 6, 12, WHITE, stroke=0.8, stroke_fill=(0, 0, 0, 80), max_w=48)


def _triple_blades(p, badge):
    """Three fanned blades on an orange tile, "x3" below; the green video badge when it costs one."""
    ctx = p.ctx
    button(p, 3, 2, 56, 56, ORANGE, r=16, lip=3.5)
    for ang in (-24, 24, 0):
        ctx.save()
        ctx.translate(31, 38)
        ctx.rotate(math.radians(ang))
        ctx.move_to(0, -28)
        ctx.line_to(5, -12)
        ctx.line_to(4, 0)
        ctx.line_to(-4, 0)
        ctx.line_to(-5, -12)
        ctx.close_path()
        ctx.set_source(vgrad(-28, 0, [(0, WHITE), (1, (190, 200, 214))]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb((90, 60, 40)))
        ctx.set_line_width(1)
        ctx.stroke()
        rounded_rect(ctx, -3, 0, 6, 10, 2)
        ctx.set_source_rgba(*rgb((120, 70, 40)))
        ctx.fill()
        ctx.restore()
    if badge:
        ctx.arc(48, 14, 10, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb(GREEN))
        ctx.fill_preserve()
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.set_line_width(1.5)
        ctx.stroke()
        glyphs.draw(ctx, glyphs.play, 48, 14, 12, WHITE)
    word(p, "x3", 16, 48, 13, edge=ORANGE_DARK)


@image("main_triple_weapon.png", [62, 60], ["game: triple-weapon button (for a video)"])
def _triple(p):
    _triple_blades(p, badge=True)


@image("main_triple_weapon_free.png", [62, 60], ["game: triple-weapon button (today's free use)"])
def _triple_free(p):
    _triple_blades(p, badge=False)


@image("main_miss.png", [86, 24], ["game: miss banner"])
def _miss(p):
    ctx = p.ctx
    rounded_rect(ctx, 1, 1, 84, 22, 11)
    ctx.set_source(vgrad(1, 23, [(0, lighter(RED, 0.2)), (1, RED_DARK)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.set_line_width(1.5)
    ctx.stroke()
    word(p, "MISS!", 43, 12, 15, edge=RED_DARK)


@image("main_miss_fg.png", [375, 812], ["game: miss overlay"])
def _miss_fg(p):
    """A red glow along every edge of the screen, clear in the middle."""
    ctx = p.ctx
    k = 812 / 375.0
    ctx.save()
    ctx.scale(1.0, k)
    ctx.rectangle(0, 0, 375, 375)
    g = cairo.RadialGradient(187.5, 187.5, 0, 187.5, 187.5, 230)
    g.add_color_stop_rgba(0, *rgb(RED, 0))
    g.add_color_stop_rgba(0.55, *rgb(RED, 0))
    g.add_color_stop_rgba(0.8, *rgb(RED, 0.3))
    g.add_color_stop_rgba(1, *rgb(RED_DARK, 0.65))
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()


@image("great.png", [200, 60], ["game: encouragement (3-4 fruit in one throw)"], note="shown at its image size, scaled 0.6-0.7")
def _great(p):
    return cheer_image(p, "GREAT!", (255, 250, 170), (255, 170, 30), (170, 70, 10), 46)


@image("amazing.png", [250, 60], ["game: encouragement (5-6 fruit)"], note="shown at its image size, scaled 0.6-0.7")
def _amazing(p):
    return cheer_image(p, "AMAZING!", (200, 255, 160), (60, 190, 80), (20, 90, 40), 46)


@image("unbelievable.png", [330, 64], ["game: encouragement (7 or more fruit)"], note="shown at its image size, scaled 0.6-0.7")
def _unbelievable(p):
    return cheer_image(p, "UNBELIEVABLE!", (255, 200, 250), (200, 70, 230), (90, 20, 120), 44)


@image("fruit_origin.png", [5, 5], ["game: marker under each fruit"], scale=4)
def _origin(p):
    ctx = p.ctx
    ctx.arc(2.5, 2.5, 2.3, 0, 2 * math.pi)
    ctx.set_source(radial(2.5, 2.5, 0, 2.4, [(0, WHITE, 0.35), (1, WHITE, 0)]))
    ctx.fill()


@image("main_dish.png", [100, 24], ["game: side plate"])
def _dish(p):
    ctx = p.ctx
    ctx.save()
    ctx.translate(50, 13)
    ctx.scale(49, 10.5)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(vgrad(2, 24, [(0, (250, 252, 255)), (1, (170, 186, 200))]))
    ctx.fill()
    ctx.save()
    ctx.translate(50, 10.5)
    ctx.scale(40, 6.5)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(vgrad(4, 17, [(0, (200, 214, 226)), (1, (244, 248, 252))]))
    ctx.fill()
    ctx.save()
    ctx.translate(50, 13)
    ctx.scale(49, 10.5)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(*rgb((110, 130, 150)))
    ctx.set_line_width(1)
    ctx.stroke()


# the backdrop
@image("main_bg.png", [375, 812], ["game backdrop"])
def _main_bg(p):
    ctx = p.ctx
    ctx.rectangle(0, 0, 375, 812)
    # deep teal behind the counters at the top, a light mint floor behind "TAP TO PLAY" below
    ctx.set_source(vgrad(0, 812, [(0, (34, 84, 104)), (0.45, (62, 136, 150)), (0.8, (150, 206, 196)),
                                  (1, (206, 236, 214))]))
    ctx.fill()
    ctx.rectangle(0, 0, 375, 812)
    ctx.set_source(radial(187, 330, 20, 380, [(0, (170, 230, 220), 0.35), (1, (170, 230, 220), 0)]))
    ctx.fill()
    r = rng(5)
    for _ in range(26):
        x, y, rad = r.uniform(0, 375), r.uniform(0, 812), r.uniform(8, 40)
        ctx.arc(x, y, rad, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, r.uniform(0.015, 0.05))
        ctx.fill()


@image("main_top.png", [375, 64], ["game backdrop: top bar"], note="shown at full visible width, keeping its aspect")
def _main_top(p):
    ctx = p.ctx
    ctx.move_to(0, 0)
    ctx.line_to(375, 0)
    ctx.line_to(375, 52)
    ctx.curve_to(300, 64, 75, 64, 0, 52)
    ctx.close_path()
    ctx.set_source(vgrad(0, 64, [(0, (20, 30, 38), 0.9), (1, (30, 46, 58), 0.75)]))
    ctx.fill()
    ctx.move_to(0, 52)
    ctx.curve_to(75, 64, 300, 64, 375, 52)
    ctx.set_source_rgba(*rgb(COUNTER, 0.5))
    ctx.set_line_width(1.2)
    ctx.stroke()


@image("main_bottom.png", [375, 60], ["game backdrop: bottom bar"], note="shown at full visible width, keeping its aspect")
def _main_bottom(p):
    ctx = p.ctx
    ctx.move_to(0, 14)
    ctx.curve_to(90, 0, 285, 0, 375, 14)
    ctx.line_to(375, 60)
    ctx.line_to(0, 60)
    ctx.close_path()
    ctx.set_source(vgrad(0, 60, [(0, (120, 84, 56)), (0.15, (150, 104, 66)), (1, (96, 64, 40))]))
    ctx.fill()
    r = rng(9)
    ctx.set_line_width(0.8)
    for i in range(7):
        y = 18 + i * 6
        ctx.move_to(0, y)
        for x in range(0, 380, 25):
            ctx.line_to(x, y + r.uniform(-1.2, 1.2))
        ctx.set_source_rgba(0, 0, 0, 0.12)
        ctx.stroke()
    ctx.move_to(0, 14)
    ctx.curve_to(90, 0, 285, 0, 375, 14)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.set_line_width(1.5)
    ctx.stroke()
