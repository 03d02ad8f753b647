"""Drawing pieces that several screen families share: buttons, banner words, fields, badges."""
import math

from PIL import Image

import glyphs
from common import (Canvas, rgb, vgrad, rounded_rect, draw_text, lighter, darker, text_size, FIELD,
                    FIELD_EDGE, WHITE)


def button(p, x, y, w, h, col, dark=None, r=None, lip=3.0, outline=True, shine=(0.45, 0.08), top=0.3):
    """A glossy casual button: a darker lip below, a gradient body (lighter by `top` at the top), a soft
    highlight on top, its opacity `shine` fading from the first to the second."""
    ctx = p.ctx
    dark = dark or darker(col, 0.3)
    r = h / 2.0 if r is None else r
    rounded_rect(ctx, x, y + lip, w, h - lip, r)
    ctx.set_source_rgba(*rgb(dark))
    ctx.fill()
    rounded_rect(ctx, x, y, w, h - lip, r)
    ctx.set_source(vgrad(y, y + h - lip, [(0, lighter(col, top)), (1, col)]))
    ctx.fill()
    rounded_rect(ctx, x + 3, y + 2, w - 6, (h - lip) * 0.45, max(0, r - 3))
    ctx.set_source(vgrad(y + 2, y + (h - lip) * 0.5, [(0, WHITE, shine[0]), (1, WHITE, shine[1])]))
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


def cheer_image(p, txt, top, bottom, edge, size):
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


def pill(p, col, label, pressed=False):
    y = 2 if pressed else 0
    button(p, 0, y, 134, 33 - y, darker(col, 0.12) if pressed else col, lip=0 if pressed else 3, r=16.5)
    word(p, label, 67, 15 + y, 15, edge=darker(col, 0.45), max_w=118)
