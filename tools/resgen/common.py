"""Shared drawing helpers for the resource generators: cairo canvases, the palette, text, PNG output.

Every generator draws with pycairo (vector shapes, gradients) and writes text with PIL's FreeType
renderer using the two fonts the game maps its font names to, so words in images match the labels.
Output is deterministic: no clocks, fixed seeds, PNG written without timestamps.
"""
import math
import os
import random

import cairo
from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "resources")
TEXTURE = os.path.join(RES, "texture")
ANIMATION = os.path.join(RES, "animation")
AUDIO = os.path.join(RES, "audio")
FONT = os.path.join(RES, "font")

ROUNDED_FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
BLACK_FONT = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf"

# Palette: one family of colours for every screen (0..255 RGB).
INK = (66, 102, 109)          # text on light panels
COUNTER = (229, 210, 176)     # counters on the dark backdrop
PANEL_TOP = (255, 252, 240)
PANEL_BOTTOM = (246, 236, 214)
PANEL_EDGE = (214, 190, 150)
FIELD = (236, 244, 240)
FIELD_EDGE = (193, 212, 182)
BLUE = (58, 170, 220)
BLUE_DARK = (30, 118, 176)
RED = (240, 92, 84)
RED_DARK = (186, 50, 52)
GREEN = (110, 196, 72)
GREEN_DARK = (62, 142, 44)
YELLOW = (255, 206, 64)
YELLOW_DARK = (226, 150, 26)
ORANGE = (255, 150, 65)
ORANGE_DARK = (214, 96, 30)
PINK = (255, 120, 170)
PINK_DARK = (206, 62, 122)
PURPLE = (150, 96, 220)
PURPLE_DARK = (96, 54, 168)
TEAL = (65, 148, 128)
TEAL_DARK = (36, 98, 86)
WHITE = (255, 255, 255)
DARK = (33, 33, 36)
DARK2 = (61, 61, 69)


def rgb(c, a=1.0):
    """Cairo colour tuple from 0..255 RGB and 0..1 alpha."""
    return (c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, a)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighter(c, t=0.35):
    return mix(c, WHITE, t)


def darker(c, t=0.3):
    return mix(c, (0, 0, 0), t)


class Canvas:
    """A cairo ARGB surface of w x h pixels; `ctx` draws, `image()` returns a PIL RGBA image."""

    def __init__(self, w, h):
        self.w, self.h = int(w), int(h)
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.w, self.h)
        self.ctx = cairo.Context(self.surface)
        self.ctx.set_antialias(cairo.ANTIALIAS_BEST)

    def image(self):
        self.surface.flush()
        data = bytes(self.surface.get_data())
        # cairo stores premultiplied native-endian ARGB: BGRA bytes on little-endian machines.
        return Image.frombuffer("RGBA", (self.w, self.h), data, "raw", "BGRa", self.surface.get_stride(), 1).copy()


def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def vgrad(y0, y1, stops):
    """Vertical linear gradient; stops = [(offset, colour, alpha?)...]."""
    g = cairo.LinearGradient(0, y0, 0, y1)
    for s in stops:
        g.add_color_stop_rgba(s[0], *rgb(s[1], s[2] if len(s) > 2 else 1.0))
    return g


def radial(cx, cy, r0, r1, stops):
    g = cairo.RadialGradient(cx, cy, r0, cx, cy, r1)
    for s in stops:
        g.add_color_stop_rgba(s[0], *rgb(s[1], s[2] if len(s) > 2 else 1.0))
    return g


def star_path(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def font(size, black=False):
    return ImageFont.truetype(BLACK_FONT if black else ROUNDED_FONT, int(size))


def text_size(txt, size, black=False, stroke=0):
    f = font(size, black)
    box = f.getbbox(txt, stroke_width=stroke)
    return box[2] - box[0], box[3] - box[1]


def draw_text(img, txt, cx, cy, size, fill, black=False, stroke=0, stroke_fill=None, shadow=None,
              max_w=None):
    """Draws `txt` centred on (cx, cy) into the PIL image; shrinks the size to fit max_w."""
    size = int(size)
    if max_w:
        while size > 6 and text_size(txt, size, black, stroke)[0] > max_w:
            size -= 1
    f = font(size, black)
    d = ImageDraw.Draw(img)
    box = d.textbbox((0, 0), txt, font=f, stroke_width=stroke)
    x = cx - (box[0] + box[2]) / 2.0
    y = cy - (box[1] + box[3]) / 2.0
    if shadow:
        layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
        ImageDraw.Draw(layer).text((x + shadow[0], y + shadow[1]), txt, font=f, fill=shadow[2],
                                   stroke_width=stroke, stroke_fill=shadow[2])
        img.alpha_composite(layer)
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(layer).text((x, y), txt, font=f, fill=fill, stroke_width=stroke,
                               stroke_fill=stroke_fill or fill)
    img.alpha_composite(layer)
    return img


def drop_shadow(img, dx=0, dy=3, blur=4, alpha=0.35):
    """Returns img over a soft shadow of its own alpha (same size; keep a margin when drawing)."""
    a = img.getchannel("A").point(lambda v: int(v * alpha))
    sh = Image.new("RGBA", img.size, (0, 0, 0, 0))
    sh.putalpha(a)
    sh = sh.filter(ImageFilter.GaussianBlur(blur))
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.alpha_composite(sh, (dx, dy)) if dx >= 0 and dy >= 0 else out.alpha_composite(sh)
    out.alpha_composite(img)
    return out


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img = img.convert("RGBA")
    # Fully transparent pixels carry no colour: zero them so the PNG compresses better.
    if img.getextrema()[3][0] == 0:
        r, g, b, a = img.split()
        mask = a.point(lambda v: 255 if v else 0)
        blank = Image.new("RGBA", img.size, (0, 0, 0, 0))
        img = Image.composite(img, blank, mask)
    img.save(path, "PNG", optimize=True)


def rng(seed):
    return random.Random(seed)
