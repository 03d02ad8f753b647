"""Every screen image of the game, written flat into resources/texture/ by its exact name.

Each image is registered with its design size in points (the size the screens give it), what uses
it, and a drawing function that works in points on a canvas of `scale` pixels per point (2 unless
noted). The manifest and the contact sheets read the same registry.
"""
import math
import os

import cairo
from PIL import Image

import glyphs
import logo
from common import (TEXTURE, Canvas, rgb, vgrad, radial, rounded_rect, draw_text, save_png, lighter, darker,
                    text_size, star_path,
                    rng, INK, COUNTER, PANEL_TOP, PANEL_BOTTOM, PANEL_EDGE, FIELD, FIELD_EDGE, BLUE, BLUE_DARK,
                    RED, RED_DARK, GREEN, GREEN_DARK, YELLOW, YELLOW_DARK, ORANGE, ORANGE_DARK, PINK, PINK_DARK,
                    PURPLE, TEAL, TEAL_DARK, WHITE, DARK2)

IMAGES = []


def image(name, size, used_by, scale=2, note=None, extra=None):
    def wrap(fn):
        IMAGES.append({"name": name, "size": size, "usedBy": used_by, "scale": scale, "draw": fn, "note": note,
                       "extra": extra or {}})
        return fn
    return wrap


class Pic:
    """A canvas in points: vector drawing through `ctx`, words queued with `text` and drawn last."""

    def __init__(self, w, h, s):
        self.w, self.h, self.s = w, h, s
        self.cv = Canvas(math.ceil(w * s), math.ceil(h * s))
        self.ctx = self.cv.ctx
        self.ctx.scale(s, s)
        self.texts = []

    def text(self, txt, cx, cy, size, fill=WHITE, black=False, stroke=0, stroke_fill=None, shadow=None,
             max_w=None):
        self.texts.append((txt, cx, cy, size, fill, black, stroke, stroke_fill, shadow, max_w))

    def done(self):
        img = self.cv.image()
        s = self.s
        for txt, cx, cy, size, fill, black, stroke, sf, shadow, max_w in self.texts:
            fill = tuple(fill) + (255,) if len(fill) == 3 else fill
            if sf is not None and len(sf) == 3:
                sf = tuple(sf) + (255,)
            sh = None
            if shadow:
                sh = (int(round(shadow[0] * s)), int(round(shadow[1] * s)),
                      tuple(shadow[2]) + ((255,) if len(shadow[2]) == 3 else ()))
            draw_text(img, txt, cx * s, cy * s, size * s, fill, black=black, stroke=int(round(stroke * s)),
                      stroke_fill=sf, shadow=sh, max_w=max_w * s if max_w else None)
        return img


# ------------------------------------------------------------------ shared pieces
def button(p, x, y, w, h, col, dark=None, r=None, lip=3.0, outline=True):
    """A glossy casual button: a darker lip below, a gradient body, a soft highlight on top."""
    ctx = p.ctx
    dark = dark or darker(col, 0.3)
    r = h / 2.0 if r is None else r
    rounded_rect(ctx, x, y + lip, w, h - lip, r)
    ctx.set_source_rgba(*rgb(dark))
    ctx.fill()
    rounded_rect(ctx, x, y, w, h - lip, r)
    ctx.set_source(vgrad(y, y + h - lip, [(0, lighter(col, 0.3)), (1, col)]))
    ctx.fill()
    rounded_rect(ctx, x + 3, y + 2, w - 6, (h - lip) * 0.45, max(0, r - 3))
    ctx.set_source(vgrad(y + 2, y + (h - lip) * 0.5, [(0, WHITE, 0.45), (1, WHITE, 0.08)]))
    ctx.fill()
    if outline:
        rounded_rect(ctx, x + 0.6, y + 0.6, w - 1.2, h - 1.2, r)
        ctx.set_source_rgba(*rgb(darker(dark, 0.2), 0.9))
        ctx.set_line_width(1.2)
        ctx.stroke()


def word(p, txt, cx, cy, size, fill=WHITE, edge=None, max_w=None):
    """Outlined white title type on buttons and banners."""
    p.text(txt, cx, cy, size, fill, stroke=max(1.0, size * 0.12), stroke_fill=edge or (0, 0, 0, 90),
           shadow=(0, size * 0.08, (0, 0, 0, 70)), max_w=max_w)


def icon_badge(p, glyph, cx, cy, size, colour=WHITE):
    glyphs.draw(p.ctx, glyph, cx, cy, size, colour)


def field(p, x, y, w, h, r=None):
    ctx = p.ctx
    r = min(h / 2.0, 8) if r is None else r
    rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source(vgrad(y, y + h, [(0, darker(FIELD, 0.06)), (0.25, FIELD), (1, lighter(FIELD, 0.4))]))
    ctx.fill()
    rounded_rect(ctx, x + 0.5, y + 0.5, w - 1, h - 1, r)
    ctx.set_source_rgba(*rgb(FIELD_EDGE))
    ctx.set_line_width(1)
    ctx.stroke()


def disc_button(p, cx, cy, rad, col, dark=None):
    ctx = p.ctx
    dark = dark or darker(col, 0.3)
    ctx.arc(cx, cy + 1.5, rad, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(dark))
    ctx.fill()
    ctx.arc(cx, cy, rad, 0, 2 * math.pi)
    ctx.set_source(vgrad(cy - rad, cy + rad, [(0, lighter(col, 0.3)), (1, col)]))
    ctx.fill()
    ctx.save()
    ctx.translate(cx, cy - rad * 0.45)
    ctx.scale(rad * 0.72, rad * 0.42)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.25)
    ctx.fill()
    ctx.arc(cx, cy, rad - 0.6, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(darker(dark, 0.25)))
    ctx.set_line_width(1.2)
    ctx.stroke()


def square_badge(p, w, h, col, label=None, glyph=None, glyph_size=None):
    """The rounded-square feature buttons of the home screen's top row."""
    button(p, 2, 1, w - 4, h - 2, col, r=15 * w / 57.0, lip=3)
    if glyph:
        icon_badge(p, glyph, w / 2.0, h * 0.42, glyph_size or w * 0.5)
    if label:
        word(p, label, w / 2.0, h * 0.84, 11 * w / 57.0, edge=darker(col, 0.45), max_w=w - 8)


def spinner(p, size, colour, dots=10):
    ctx = p.ctx
    c = size / 2.0
    for i in range(dots):
        a = -math.pi / 2 + i * 2 * math.pi / dots
        ctx.arc(c + c * 0.7 * math.cos(a), c + c * 0.7 * math.sin(a), c * (0.1 + 0.08 * i / dots), 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb(colour, 0.15 + 0.85 * i / (dots - 1)))
        ctx.fill()


# ------------------------------------------------------------------ loading screen
@image("logo.png", [261, 170], ["loading"])
def _logo(p):
    return logo.composite(p.s)


@image("main_progress_bg.png", [128, 20], ["loading", "level indicator"])
def _progress_bg(p):
    ctx = p.ctx
    rounded_rect(ctx, 0.5, 0.5, 127, 19, 9.5)
    ctx.set_source(vgrad(0, 20, [(0, (20, 24, 28)), (1, (52, 60, 66))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(COUNTER, 0.9))
    ctx.set_line_width(1)
    ctx.stroke()


@image("main_progress.png", [128, 20], ["loading", "level indicator"])
def _progress(p):
    ctx = p.ctx
    rounded_rect(ctx, 0, 0, 128, 20, 10)
    ctx.set_source(vgrad(0, 20, [(0, (196, 240, 90)), (0.5, (120, 200, 60)), (1, (70, 150, 40))]))
    ctx.fill()
    rounded_rect(ctx, 4, 2, 120, 7, 3.5)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()


def _login(p, col, letter, letter_col, label, text_col):
    button(p, 0, 0, 300, 53, col, lip=4, r=14)
    ctx = p.ctx
    ctx.arc(32, 24.5, 16, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(WHITE if col != WHITE else (236, 242, 246)))
    ctx.fill()
    p.text(letter, 32, 24.5, 22, letter_col, black=True)
    p.text(label, 166, 24.5, 19, text_col, max_w=220)


@image("loading_login_google.png", [300, 53], ["loading"])
def _login_g(p):
    _login(p, WHITE, "G", (66, 133, 244), "Sign in with Google", INK)


@image("loading_login_facebook.png", [300, 53], ["loading"])
def _login_f(p):
    _login(p, (66, 103, 178), "f", (66, 103, 178), "Sign in with Facebook", WHITE)


@image("loading.png", [37, 37], ["loading"])
def _loading(p):
    spinner(p, 37, WHITE)


@image("net_error.png", [37, 37], ["network-error prompt"])
def _net_error(p):
    ctx = p.ctx
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for i, (r0, a) in enumerate(((15, 1.0), (10, 0.7), (5, 0.45))):
        ctx.arc(18.5, 18.5, r0, -math.pi * 0.5, math.pi * 0.9)
        ctx.set_source_rgba(*rgb(YELLOW, a))
        ctx.set_line_width(3.2)
        ctx.stroke()


# ------------------------------------------------------------------ home overlay
@image("main_armory_bg.png", [137, 42], ["home: armory button"])
def _armory(p):
    button(p, 0, 0, 137, 42, TEAL, lip=3.5, r=14)
    ctx = p.ctx
    ctx.arc(21, 19, 15, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.18)
    ctx.fill()
    word(p, "ARMORY", 84, 19.5, 17, edge=TEAL_DARK, max_w=86)


@image("main_weapon_shadow.png", [28, 28], ["home: armory button"])
def _wshadow(p):
    glyphs.draw(p.ctx, glyphs.shuriken, 14, 14, 27, (0, 0, 0), 0.35)


@image("main_weapon_rotation.png", [28, 28], ["home: armory button"])
def _wrot(p):
    ctx = p.ctx
    ctx.save()
    ctx.translate(14, 14)
    ctx.scale(26, 26)
    g = cairo.LinearGradient(-0.5, -0.5, 0.5, 0.5)
    g.add_color_stop_rgba(0, *rgb((250, 252, 255)))
    g.add_color_stop_rgba(1, *rgb((140, 154, 170)))
    ctx.set_source(g)
    glyphs.shuriken(ctx)
    ctx.arc(0, 0, 0.06, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb((70, 80, 96)))
    ctx.fill()
    ctx.restore()


@image("main_wheel.png", [57, 57], ["home: lucky wheel button"])
def _mwheel(p):
    square_badge(p, 57, 57, PURPLE, "SPIN", glyphs.wheel, 30)


@image("main_gift.png", [57, 57], ["home: offerwall button"])
def _mgift(p):
    square_badge(p, 57, 57, PINK, "GIFT", glyphs.gift, 30)


@image("main_invite.png", [57, 57], ["home: invitation button"])
def _minvite(p):
    square_badge(p, 57, 57, BLUE, "INVITE", glyphs.people, 32)


@image("main_setting.png", [44, 44], ["home: settings button"])
def _msetting(p):
    disc_button(p, 22, 21, 19, DARK2, (24, 24, 28))
    glyphs.draw(p.ctx, glyphs.gear, 22, 21, 24, COUNTER)


@image("main_profile.png", [44, 44], ["home: profile button"])
def _mprofile(p):
    disc_button(p, 22, 21, 19, DARK2, (24, 24, 28))
    glyphs.draw(p.ctx, glyphs.person, 22, 21, 26, COUNTER)


# ------------------------------------------------------------------ game node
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


def _cheer_image(p, txt, top, bottom, edge, size):
    img_w, img_h = p.cv.w, p.cv.h
    s = p.s
    while size > 8 and text_size(txt, size * s, stroke=int(size * 0.18 * s))[0] > img_w * 0.94:
        size -= 1
    base = Image.new("RGBA", (img_w, img_h), (0, 0, 0, 0))
    draw_text(base, txt, img_w / 2, img_h / 2, size * s, (255, 255, 255, 255), stroke=int(size * 0.18 * s),
              stroke_fill=edge + (255,), shadow=(0, int(size * 0.1 * s), (0, 0, 0, 110)))
    inner = Image.new("RGBA", (img_w, img_h), (0, 0, 0, 0))
    draw_text(inner, txt, img_w / 2, img_h / 2, size * s, (255, 255, 255, 255))
    g = Canvas(img_w, img_h)
    g.ctx.rectangle(0, 0, img_w, img_h)
    g.ctx.set_source(vgrad(img_h / 2 - size * s * 0.42, img_h / 2 + size * s * 0.42, [(0, top), (1, bottom)]))
    g.ctx.fill()
    gi = g.image()
    gi.putalpha(inner.getchannel("A"))
    base.alpha_composite(gi)
    return base


@image("great.png", [200, 60], ["game: encouragement (3-4 fruit in one throw)"], note="shown at its image size, scaled 0.6-0.7")
def _great(p):
    return _cheer_image(p, "GREAT!", (255, 250, 170), (255, 170, 30), (170, 70, 10), 46)


@image("amazing.png", [250, 60], ["game: encouragement (5-6 fruit)"], note="shown at its image size, scaled 0.6-0.7")
def _amazing(p):
    return _cheer_image(p, "AMAZING!", (200, 255, 160), (60, 190, 80), (20, 90, 40), 46)


@image("unbelievable.png", [330, 64], ["game: encouragement (7 or more fruit)"], note="shown at its image size, scaled 0.6-0.7")
def _unbelievable(p):
    return _cheer_image(p, "UNBELIEVABLE!", (255, 200, 250), (200, 70, 230), (90, 20, 120), 44)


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


# ------------------------------------------------------------------ backdrop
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


# ------------------------------------------------------------------ currencies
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


# ------------------------------------------------------------------ outcome screens
@image("main_continue_title.png", [211, 38], ["continue screen"])
def _cont_title(p):
    return _cheer_image(p, "CONTINUE?", (255, 250, 180), (255, 170, 40), (150, 60, 10), 32)


@image("main_gameover_title.png", [269, 43], ["game-over screen"])
def _go_title(p):
    return _cheer_image(p, "GAME OVER", (255, 220, 200), (240, 80, 70), (120, 20, 20), 38)


@image("main_continue_ad.png", [167, 51], ["continue screen: continue for a video"])
def _cont_ad(p):
    button(p, 0, 0, 167, 51, GREEN, lip=4)
    glyphs.draw(p.ctx, glyphs.play, 30, 23.5, 24, WHITE)
    word(p, "Continue", 97, 23.5, 20, edge=GREEN_DARK, max_w=110)


@image("main_gameover_ad.png", [167, 51], ["game-over screen: coin bonus for a video"])
def _go_ad(p):
    button(p, 0, 0, 167, 51, GREEN, lip=4)
    glyphs.draw(p.ctx, glyphs.play, 26, 23.5, 22, WHITE)
    glyphs.draw(p.ctx, glyphs.coin, 141, 23.5, 24)


@image("main_gameover_retry.png", [83, 83], ["game-over screen: retry"])
def _retry(p):
    disc_button(p, 41.5, 40, 38, ORANGE, ORANGE_DARK)
    glyphs.draw(p.ctx, glyphs.retry, 41.5, 40, 50, WHITE)


@image("main_reward_diamond_board.png", [189, 169], ["level reward screen"])
def _reward_board(p):
    ctx = p.ctx
    rounded_rect(ctx, 6, 22, 177, 144, 22)
    ctx.set_source(vgrad(22, 166, [(0, (60, 80, 110)), (1, (30, 40, 60))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(COUNTER))
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.arc(94.5, 84, 58, 0, 2 * math.pi)
    ctx.set_source(radial(94.5, 84, 0, 58, [(0, (170, 236, 255), 0.55), (1, (170, 236, 255), 0)]))
    ctx.fill()
    for (x, y, sz) in ((70, 96, 34), (120, 98, 32), (94.5, 80, 52)):
        glyphs.draw(ctx, glyphs.diamond, x, y, sz)
    # ribbon
    ctx.move_to(4, 10)
    ctx.line_to(185, 10)
    ctx.line_to(178, 24)
    ctx.line_to(185, 38)
    ctx.line_to(4, 38)
    ctx.line_to(11, 24)
    ctx.close_path()
    ctx.set_source(vgrad(10, 38, [(0, lighter(ORANGE, 0.2)), (1, ORANGE_DARK)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(darker(ORANGE_DARK, 0.3)))
    ctx.set_line_width(1.2)
    ctx.stroke()
    word(p, "LEVEL UP!", 94.5, 24, 19, edge=darker(ORANGE_DARK, 0.3))


@image("main_reward_ad.png", [161, 69], ["level reward and check-in: video multiplier button"])
def _reward_ad(p):
    button(p, 0, 12, 150, 55, GREEN, lip=4)
    glyphs.draw(p.ctx, glyphs.play, 28, 37.5, 24, WHITE)
    word(p, "CLAIM", 78, 37.5, 19, edge=GREEN_DARK)
    ctx = p.ctx
    # the multiplier badge sits here: (width - 26, height - 24) from the lower-left corner
    ctx.arc(135, 24, 22, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(YELLOW_DARK))
    ctx.fill()
    ctx.arc(135, 23, 21, 0, 2 * math.pi)
    ctx.set_source(vgrad(2, 44, [(0, (255, 236, 120)), (1, YELLOW)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(ORANGE_DARK))
    ctx.set_line_width(1.5)
    ctx.stroke()


# ------------------------------------------------------------------ armory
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


# ------------------------------------------------------------------ lucky wheel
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
    cols = [(255, 214, 90), (255, 120, 130), (120, 210, 150), (110, 180, 250), (190, 140, 250), (255, 160, 90)]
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


# ------------------------------------------------------------------ daily check-in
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
    _checkin(p, (196, 206, 204), (140, 156, 154), g)


@image("checkin_now.png", [64, 86], ["daily check-in: today's tile"])
def _ck_now(p):
    def g(ctx):
        ctx.arc(32, 43, 20, 0, 2 * math.pi)
        ctx.set_source(radial(32, 43, 0, 20, [(0, WHITE, 0.9), (1, WHITE, 0)]))
        ctx.fill()
        glyphs.draw(ctx, glyphs.diamond, 32, 43, 32)
    _checkin(p, (255, 226, 120), ORANGE_DARK, g, glow=True)


@image("checkin_future.png", [64, 86], ["daily check-in: a day to come"])
def _ck_future(p):
    _checkin(p, (170, 220, 240), BLUE_DARK, lambda ctx: glyphs.draw(ctx, glyphs.diamond, 32, 43, 30))


# ------------------------------------------------------------------ shop
@image("roll_bg.png", [323, 36], ["shop: withdrawal ticker"])
def _roll_bg(p):
    ctx = p.ctx
    rounded_rect(ctx, 0.5, 0.5, 322, 35, 17.5)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(COUNTER, 0.6))
    ctx.set_line_width(1)
    ctx.stroke()


@image("roll_notify.png", [19, 16], ["shop: withdrawal ticker icon"], scale=3)
def _roll_notify(p):
    glyphs.draw(p.ctx, glyphs.megaphone, 9.5, 8, 16, YELLOW)


@image("shop_header_bg.png", [323, 54], ["shop: region header"])
def _shop_header(p):
    ctx = p.ctx
    rounded_rect(ctx, 0.5, 0.5, 322, 53, 14)
    ctx.set_source(vgrad(0, 54, [(0, lighter(TEAL, 0.15)), (1, TEAL_DARK)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(COUNTER, 0.8))
    ctx.set_line_width(1.2)
    ctx.stroke()


@image("shop_area_bg.png", [190, 36], ["shop: region box", "shop: region list rows"])
def _shop_area(p):
    field(p, 0.5, 0.5, 189, 35, 10)


@image("shop_area_arrow.png", [44, 44], ["shop: region list toggle"], note="drawn pointing right; the shop turns it 90 degrees")
def _shop_arrow(p):
    glyphs.draw(p.ctx, glyphs.triangle_right, 22, 22, 22, INK)


def _pill(p, col, label, pressed=False):
    y = 2 if pressed else 0
    button(p, 0, y, 134, 33 - y, darker(col, 0.12) if pressed else col, lip=0 if pressed else 3, r=16.5)
    word(p, label, 67, 15 + y, 15, edge=darker(col, 0.45), max_w=118)


@image("shop_record_normal.png", [134, 33], ["shop: gift records button"])
def _sr_n(p):
    _pill(p, BLUE, "Gift Records")


@image("shop_record_highlight.png", [134, 33], ["shop: gift records button, pressed"])
def _sr_h(p):
    _pill(p, BLUE, "Gift Records", True)


def _card(p, col, dark):
    ctx = p.ctx
    rounded_rect(ctx, 2, 3, 151, 164, 16)
    ctx.set_source_rgba(*rgb(dark))
    ctx.fill()
    rounded_rect(ctx, 2, 1, 151, 162, 16)
    ctx.set_source(vgrad(1, 163, [(0, lighter(col, 0.25)), (1, col)]))
    ctx.fill()
    ctx.save()
    rounded_rect(ctx, 2, 1, 151, 162, 16)
    ctx.clip()
    for i in range(-4, 8):
        ctx.move_to(i * 28, 0)
        ctx.line_to(i * 28 + 90, 170)
        ctx.line_to(i * 28 + 104, 170)
        ctx.line_to(i * 28 + 14, 0)
        ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.08)
    ctx.fill()
    # the price line's band, centred 5 above the middle (y up)
    ctx.rectangle(0, 84 - 5 - 14, 155, 28)
    ctx.set_source_rgba(*rgb(darker(col, 0.35), 0.75))
    ctx.fill()
    ctx.restore()
    glyphs.draw(ctx, glyphs.gift, 77.5, 36, 46, WHITE)
    rounded_rect(ctx, 2, 1, 151, 162, 16)
    ctx.set_source_rgba(*rgb(darker(dark, 0.2)))
    ctx.set_line_width(1.5)
    ctx.stroke()


@image("shop_card_yellow.png", [155, 168], ["shop: gift card face (yellow set)"])
def _card_y(p):
    _card(p, (250, 186, 50), (200, 120, 20))


@image("shop_card_blue.png", [155, 168], ["shop: gift card face (blue set)"])
def _card_b(p):
    _card(p, (70, 160, 230), (30, 100, 170))


def _cost(p, col):
    ctx = p.ctx
    rounded_rect(ctx, 0.5, 0.5, 113, 41, 20.5)
    ctx.set_source(vgrad(0, 42, [(0, darker(col, 0.35)), (1, darker(col, 0.5))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(1.2)
    ctx.stroke()


@image("shop_diamond_yellow.png", [114, 42], ["shop: card cost plate (yellow set)"])
def _sdy(p):
    _cost(p, (250, 186, 50))


@image("shop_diamond_blue.png", [114, 42], ["shop: card cost plate (blue set)"])
def _sdb(p):
    _cost(p, (70, 160, 230))


# ------------------------------------------------------------------ windows
PANEL_W = 312
TOP_H, MID_H, BOT_H = 64, 8, 28
HEADER = (58, 170, 200)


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
    ctx.set_source(vgrad(5, 53, [(0, lighter(HEADER, 0.25)), (1, HEADER)]))
    ctx.fill()
    ctx.rectangle(0, 53, PANEL_W, 2)
    ctx.set_source_rgba(*rgb(darker(HEADER, 0.25)))
    ctx.fill()
    ctx.rectangle(0, 5, PANEL_W, 10)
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
    field(p, 0.5, 0.5, 231, 28, 8)


@image("alpha_bg.png", [24, 24], ["edit fields: nine-slice background"], note="nine-slice; nearly clear so the box below shows",
       extra={"nineSlice": [10, 10, 10, 10]})
def _alpha_bg(p):
    ctx = p.ctx
    rounded_rect(ctx, 0.5, 0.5, 23, 23, 8)
    ctx.set_source_rgba(1, 1, 1, 0.12)
    ctx.fill()


@image("button_bg_blue.png", [114, 42], ["window OK buttons", "quit prompt NO"])
def _btn_blue(p):
    button(p, 0, 0, 114, 42, BLUE, lip=3.5, r=14)


@image("button_bg_red.png", [114, 42], ["quit prompt YES"])
def _btn_red(p):
    button(p, 0, 0, 114, 42, RED, lip=3.5, r=14)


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


# ------------------------------------------------------------------ invitations
@image("invite_header.png", [290, 24], ["invitations: header"])
def _inv_header(p):
    word(p, "INVITE FRIENDS, EARN TOGETHER", 145, 12, 17, fill=COUNTER, edge=(40, 30, 20, 160), max_w=286)


@image("invite_diamond_title.png", [169, 32], ["invitations: caption beside the bonus"])
def _inv_dtitle(p):
    glyphs.draw(p.ctx, glyphs.diamond, 16, 16, 28)
    p.text("Diamonds", 96, 16, 20, (255, 150, 65), stroke=1.2, stroke_fill=(120, 50, 10, 255), max_w=132)


@image("invite_list_normal.png", [134, 33], ["invitations: friends list button"])
def _il_n(p):
    _pill(p, BLUE, "Friends List")


@image("invite_list_highlight.png", [134, 33], ["invitations: friends list button, pressed"])
def _il_h(p):
    _pill(p, BLUE, "Friends List", True)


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


# ------------------------------------------------------------------ offerwall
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


# ------------------------------------------------------------------ system prompts
@image("force_node_bg.png", [312, 169], ["update and network-error prompts"])
def _force_bg(p):
    ctx = p.ctx
    rounded_rect(ctx, 2, 4, 308, 163, 20)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()
    rounded_rect(ctx, 2, 2, 308, 163, 20)
    ctx.set_source_rgba(*rgb(COUNTER))
    ctx.fill()
    rounded_rect(ctx, 5, 5, 302, 157, 17)
    ctx.set_source(vgrad(5, 162, [(0, (64, 120, 140)), (1, (36, 70, 86))]))
    ctx.fill()


@image("force_node_update.png", [133, 42], ["update prompt: update button"])
def _force_update(p):
    button(p, 0, 0, 133, 42, GREEN, lip=3.5, r=14)
    word(p, "UPDATE", 66.5, 19.5, 18, edge=GREEN_DARK)


# ------------------------------------------------------------------ profile, settings, rating
@image("window_profile_avatar.png", [69, 69], ["profile: default picture"])
def _avatar(p):
    ctx = p.ctx
    ctx.arc(34.5, 34.5, 33, 0, 2 * math.pi)
    ctx.set_source(vgrad(1, 68, [(0, (170, 220, 240)), (1, (90, 160, 200))]))
    ctx.fill()
    ctx.save()
    ctx.arc(34.5, 34.5, 33, 0, 2 * math.pi)
    ctx.clip()
    glyphs.draw(ctx, glyphs.person, 34.5, 40, 58, WHITE)
    ctx.restore()
    ctx.arc(34.5, 34.5, 33, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(2.5)
    ctx.stroke()


@image("window_profile_copy.png", [44, 44], ["profile and invitations: copy"])
def _pcopy(p):
    disc_button(p, 22, 21, 17, BLUE)
    glyphs.draw(p.ctx, glyphs.copy, 22, 21, 20, WHITE)


@image("window_profile_edit.png", [44, 44], ["profile: edit name"])
def _pedit(p):
    disc_button(p, 22, 21, 17, ORANGE, ORANGE_DARK)
    glyphs.draw(p.ctx, glyphs.pencil, 22, 21, 22, WHITE)


def _star_img(p, on):
    ctx = p.ctx
    ctx.save()
    ctx.translate(19.5, 20)
    ctx.scale(38, 38)
    star_path(ctx, 0, 0.02, 0.48, 0.23)
    ctx.restore()
    if on:
        ctx.set_source(vgrad(2, 38, [(0, (255, 240, 120)), (1, (255, 170, 20))]))
    else:
        ctx.set_source(vgrad(2, 38, [(0, (222, 226, 226)), (1, (186, 192, 192))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb((200, 120, 10) if on else (150, 156, 156)))
    ctx.set_line_width(1.5)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


@image("window_rate_off.png", [39, 39], ["rating window: unlit star"])
def _rate_off(p):
    _star_img(p, False)


@image("window_rate_on.png", [39, 39], ["rating window: lit star"])
def _rate_on(p):
    _star_img(p, True)


def _big_round(p, col, glyph, label):
    ctx = p.ctx
    button(p, 2, 2, 75, 75, col, r=20, lip=4)
    glyphs.draw(ctx, glyph, 39.5, 32, 36, WHITE)
    word(p, label, 39.5, 60, 11, edge=darker(col, 0.45), max_w=68)


@image("window_setting_feedback.png", [79, 79], ["settings: feedback"])
def _set_fb(p):
    _big_round(p, BLUE, glyphs.bubble, "FEEDBACK")


@image("window_setting_rate.png", [79, 79], ["settings: rate us"])
def _set_rate(p):
    _big_round(p, ORANGE, glyphs.star, "RATE US")


@image("window_setting_music.png", [26, 26], ["settings: sound icon"], scale=3)
def _set_music(p):
    glyphs.draw(p.ctx, glyphs.note, 13, 13, 24, INK)


def _switch(p, on):
    ctx = p.ctx
    rounded_rect(ctx, 0.5, 0.5, 61, 25, 12.5)
    ctx.set_source(vgrad(0, 26, [(0, darker(GREEN, 0.15)), (1, GREEN)] if on else [(0, (170, 176, 178)), (1, (206, 210, 210))]))
    ctx.fill()
    x = 49 if on else 13
    ctx.arc(x, 13.5, 11, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.2)
    ctx.fill()
    ctx.arc(x, 13, 10.5, 0, 2 * math.pi)
    ctx.set_source(vgrad(2, 24, [(0, WHITE), (1, (226, 230, 232))]))
    ctx.fill()
    p.text("ON" if on else "OFF", 22 if on else 40, 13, 10, WHITE if on else (110, 116, 118))


@image("window_setting_switch_off.png", [62, 26], ["settings: sound switch off"])
def _sw_off(p):
    _switch(p, False)


@image("window_setting_switch_on.png", [62, 26], ["settings: sound switch on"])
def _sw_on(p):
    _switch(p, True)


# ------------------------------------------------------------------ build
def render(entry):
    w, h = entry["size"]
    p = Pic(w, h, entry["scale"])
    out = entry["draw"](p)
    return out if isinstance(out, Image.Image) else p.done()


def build():
    os.makedirs(TEXTURE, exist_ok=True)
    names = set()
    for e in IMAGES:
        assert e["name"] not in names, e["name"]
        names.add(e["name"])
        save_png(render(e), os.path.join(TEXTURE, e["name"]))
