"""Small vector symbols (gear, person, gift, play, coin, diamond, ...) drawn in a unit box.

Each function draws centred on (0, 0) in a box from -0.5 to 0.5 with the current cairo source for
the main shape; callers translate and scale the context to place them.
"""
import math

import cairo

from common import rgb, radial, star_path, rounded_rect


def gear(ctx):
    teeth = 8
    for i in range(teeth * 2):
        a0 = i * math.pi / teeth
        r = 0.46 if i % 2 == 0 else 0.36
        ctx.arc(0, 0, r, a0 - math.pi / teeth / 2, a0 + math.pi / teeth / 2)
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(0, 0, 0.15, 2 * math.pi, 0)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


def person(ctx):
    ctx.arc(0, -0.17, 0.19, 0, 2 * math.pi)
    ctx.fill()
    ctx.move_to(-0.36, 0.42)
    ctx.curve_to(-0.36, 0.08, -0.2, 0.04, 0, 0.04)
    ctx.curve_to(0.2, 0.04, 0.36, 0.08, 0.36, 0.42)
    ctx.close_path()
    ctx.fill()


def people(ctx):
    src = ctx.get_source()
    ctx.save()
    ctx.translate(0.16, -0.04)
    ctx.scale(0.8, 0.8)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    person(ctx)
    ctx.restore()
    ctx.save()
    ctx.translate(-0.1, 0.04)
    ctx.scale(0.9, 0.9)
    ctx.set_source(src)
    person(ctx)
    ctx.restore()


def gift(ctx):
    rounded_rect(ctx, -0.38, -0.08, 0.76, 0.5, 0.06)
    ctx.fill()
    rounded_rect(ctx, -0.44, -0.22, 0.88, 0.17, 0.05)
    ctx.fill()
    ctx.save()
    ctx.set_source_rgba(*rgb((240, 80, 90)))
    ctx.rectangle(-0.07, -0.22, 0.14, 0.64)
    ctx.fill()
    ctx.restore()
    ctx.save()
    ctx.set_line_width(0.07)
    ctx.move_to(0, -0.22)
    ctx.curve_to(-0.1, -0.45, -0.34, -0.42, -0.2, -0.26)
    ctx.close_path()
    ctx.move_to(0, -0.22)
    ctx.curve_to(0.1, -0.45, 0.34, -0.42, 0.2, -0.26)
    ctx.close_path()
    ctx.set_source_rgba(*rgb((240, 80, 90)))
    ctx.stroke()
    ctx.restore()


def wheel(ctx):
    ctx.save()
    ctx.set_line_width(0.07)
    ctx.arc(0, 0, 0.4, 0, 2 * math.pi)
    ctx.stroke()
    cols = [(255, 90, 90), (255, 200, 60), (90, 200, 120), (80, 170, 240), (190, 110, 240), (255, 140, 60)]
    for i, c in enumerate(cols):
        ctx.move_to(0, 0)
        ctx.arc(0, 0, 0.34, i * math.pi / 3 - math.pi / 2, (i + 1) * math.pi / 3 - math.pi / 2)
        ctx.close_path()
        ctx.set_source_rgba(*rgb(c))
        ctx.fill()
    ctx.arc(0, 0, 0.09, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    ctx.move_to(-0.09, -0.5)
    ctx.line_to(0.09, -0.5)
    ctx.line_to(0, -0.3)
    ctx.close_path()
    ctx.set_source_rgba(*rgb((255, 80, 70)))
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(0.03)
    ctx.stroke()
    ctx.restore()


def play(ctx):
    """A video camera: the rewarded-video sign."""
    rounded_rect(ctx, -0.45, -0.27, 0.62, 0.54, 0.1)
    ctx.fill()
    ctx.move_to(0.2, -0.06)
    ctx.line_to(0.46, -0.24)
    ctx.line_to(0.46, 0.24)
    ctx.line_to(0.2, 0.06)
    ctx.close_path()
    ctx.fill()
    ctx.save()
    ctx.set_source_rgba(*rgb((60, 160, 90)))
    ctx.move_to(-0.22, -0.14)
    ctx.line_to(0.02, 0)
    ctx.line_to(-0.22, 0.14)
    ctx.close_path()
    ctx.fill()
    ctx.restore()


def chevron_left(ctx):
    ctx.move_to(0.22, -0.42)
    ctx.line_to(-0.2, 0)
    ctx.line_to(0.22, 0.42)
    ctx.set_line_width(0.2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def triangle_right(ctx):
    ctx.move_to(-0.18, -0.26)
    ctx.line_to(0.24, 0)
    ctx.line_to(-0.18, 0.26)
    ctx.close_path()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(0.08)
    ctx.stroke_preserve()
    ctx.fill()


def cross(ctx, w=0.16):
    ctx.move_to(-0.27, -0.27)
    ctx.line_to(0.27, 0.27)
    ctx.move_to(0.27, -0.27)
    ctx.line_to(-0.27, 0.27)
    ctx.set_line_width(w)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def check(ctx, w=0.15):
    ctx.move_to(-0.3, 0.02)
    ctx.line_to(-0.08, 0.24)
    ctx.line_to(0.32, -0.22)
    ctx.set_line_width(w)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def retry(ctx):
    ctx.set_line_width(0.13)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.arc(0, 0, 0.3, -math.pi * 0.35, math.pi * 1.35)
    ctx.stroke()
    a = -math.pi * 0.35
    x, y = 0.3 * math.cos(a), 0.3 * math.sin(a)
    ctx.move_to(x + 0.2, y - 0.02)
    ctx.line_to(x - 0.04, y - 0.2)
    ctx.line_to(x - 0.04, y + 0.16)
    ctx.close_path()
    ctx.fill()


def copy(ctx):
    ctx.set_line_width(0.08)
    rounded_rect(ctx, -0.3, -0.36, 0.42, 0.52, 0.07)
    ctx.stroke()
    rounded_rect(ctx, -0.12, -0.16, 0.42, 0.52, 0.07)
    ctx.fill()


def pencil(ctx):
    ctx.save()
    ctx.rotate(math.pi / 4)
    rounded_rect(ctx, -0.1, -0.42, 0.2, 0.62, 0.04)
    ctx.fill()
    ctx.move_to(-0.1, 0.24)
    ctx.line_to(0.1, 0.24)
    ctx.line_to(0, 0.44)
    ctx.close_path()
    ctx.fill()
    ctx.restore()


def share(ctx):
    pts = [(0.24, -0.28), (-0.24, 0), (0.24, 0.28)]
    ctx.set_line_width(0.08)
    ctx.move_to(*pts[0])
    ctx.line_to(*pts[1])
    ctx.line_to(*pts[2])
    ctx.stroke()
    for p in pts:
        ctx.arc(p[0], p[1], 0.13, 0, 2 * math.pi)
        ctx.fill()


def note(ctx):
    ctx.set_line_width(0.09)
    ctx.move_to(-0.12, 0.26)
    ctx.line_to(-0.12, -0.34)
    ctx.line_to(0.3, -0.42)
    ctx.line_to(0.3, 0.16)
    ctx.stroke()
    for x, y in ((-0.22, 0.28), (0.2, 0.18)):
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(0.14, 0.11)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.fill()


def bubble(ctx):
    rounded_rect(ctx, -0.42, -0.34, 0.84, 0.58, 0.16)
    ctx.fill()
    ctx.move_to(-0.2, 0.2)
    ctx.line_to(-0.26, 0.44)
    ctx.line_to(0.04, 0.22)
    ctx.close_path()
    ctx.fill()
    ctx.save()
    ctx.set_source_rgba(*rgb((58, 170, 220)))
    for x in (-0.2, 0, 0.2):
        ctx.arc(x, -0.05, 0.06, 0, 2 * math.pi)
        ctx.fill()
    ctx.restore()


def megaphone(ctx):
    ctx.move_to(-0.4, -0.12)
    ctx.line_to(0.2, -0.4)
    ctx.line_to(0.2, 0.4)
    ctx.line_to(-0.4, 0.12)
    ctx.close_path()
    ctx.fill()
    rounded_rect(ctx, -0.46, -0.14, 0.16, 0.28, 0.04)
    ctx.fill()
    ctx.set_line_width(0.07)
    ctx.arc(0.22, 0, 0.2, -0.9, 0.9)
    ctx.stroke()


def star(ctx):
    star_path(ctx, 0, 0.03, 0.48, 0.22)
    ctx.fill()


def coin(ctx):
    """A gold coin with a star; ignores the current source."""
    ctx.arc(0, 0, 0.48, 0, 2 * math.pi)
    ctx.set_source(radial(-0.15, -0.18, 0.02, 0.6, [(0, (255, 246, 170)), (0.6, (255, 200, 40)), (1, (214, 130, 20))]))
    ctx.fill()
    ctx.arc(0, 0, 0.36, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb((232, 150, 24)))
    ctx.set_line_width(0.05)
    ctx.stroke()
    star_path(ctx, 0, 0.02, 0.24, 0.1)
    ctx.set_source_rgba(*rgb((255, 244, 170)))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb((220, 140, 20)))
    ctx.set_line_width(0.03)
    ctx.stroke()
    ctx.arc(0, 0, 0.48, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb((170, 96, 10)))
    ctx.set_line_width(0.04)
    ctx.stroke()


def diamond(ctx):
    """A cut blue gem; ignores the current source."""
    top, mid, bot = -0.36, -0.12, 0.44
    outline = [(-0.3, top), (0.3, top), (0.48, mid), (0, bot), (-0.48, mid)]
    facets = [([(-0.3, top), (-0.12, mid), (-0.48, mid)], (150, 236, 255)),
              ([(-0.3, top), (0.3, top), (0.12, mid), (-0.12, mid)], (200, 248, 255)),
              ([(0.3, top), (0.48, mid), (0.12, mid)], (90, 200, 250)),
              ([(-0.48, mid), (-0.12, mid), (0, bot)], (70, 180, 240)),
              ([(-0.12, mid), (0.12, mid), (0, bot)], (110, 214, 255)),
              ([(0.12, mid), (0.48, mid), (0, bot)], (40, 140, 220))]
    for pts, c in facets:
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        ctx.set_source_rgba(*rgb(c))
        ctx.fill()
    ctx.move_to(*outline[0])
    for p in outline[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    ctx.set_source_rgba(*rgb((20, 90, 170)))
    ctx.set_line_width(0.04)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    ctx.move_to(-0.2, -0.3)
    ctx.line_to(-0.05, -0.3)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.set_line_width(0.05)
    ctx.stroke()


def shuriken(ctx):
    for i in range(4):
        ctx.save()
        ctx.rotate(i * math.pi / 2)
        ctx.move_to(0, -0.5)
        ctx.line_to(0.12, -0.1)
        ctx.line_to(0, 0)
        ctx.line_to(-0.12, -0.1)
        ctx.close_path()
        ctx.fill()
        ctx.restore()
    ctx.arc(0, 0, 0.15, 0, 2 * math.pi)
    ctx.fill()


def draw(ctx, glyph, cx, cy, size, colour=(255, 255, 255), alpha=1.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(size, size)
    ctx.set_source_rgba(*rgb(colour, alpha))
    glyph(ctx)
    ctx.restore()
