"""The eight fruit kinds: whole fruit, left and right halves, and the slice that lands on the plate.

Kinds and their juice colours (the splash animation picked for a kind): 0 apple, 1 watermelon,
2 strawberry (red); 3 lemon, 5 orange, 6 pineapple (yellow); 4 coconut (white); 7 kiwi (green).
Whole fruit and halves share one 120 x 120 frame so a half appears exactly where it was cut from.
"""
import math

import cairo

from common import Canvas, rgb, radial, vgrad, lighter, darker, rng

SIZE = 120
C = SIZE / 2.0

# kind: (name, skin, flesh, rind edge of the slice, seed colour)
KINDS = {
    0: ("apple", (226, 44, 52), (255, 244, 214), (226, 44, 52), (110, 62, 30)),
    1: ("watermelon", (58, 150, 60), (244, 62, 80), (58, 150, 60), (30, 30, 30)),
    2: ("strawberry", (232, 36, 62), (255, 128, 140), (232, 36, 62), (255, 236, 140)),
    3: ("lemon", (255, 222, 40), (255, 246, 160), (250, 206, 20), (250, 250, 230)),
    4: ("coconut", (122, 78, 44), (252, 250, 244), (122, 78, 44), (200, 190, 170)),
    5: ("orange", (255, 146, 24), (255, 186, 70), (255, 140, 20), (255, 236, 200)),
    6: ("pineapple", (250, 196, 44), (255, 232, 110), (214, 140, 30), (240, 200, 80)),
    7: ("kiwi", (150, 104, 60), (132, 200, 52), (150, 104, 60), (30, 30, 20)),
}


def _shine(ctx, cx, cy, r):
    ctx.save()
    ctx.translate(cx - r * 0.38, cy - r * 0.42)
    ctx.rotate(-0.6)
    ctx.scale(1.0, 0.55)
    ctx.arc(0, 0, r * 0.28, 0, 2 * math.pi)
    ctx.set_source(radial(0, 0, 0, r * 0.28, [(0, (255, 255, 255), 0.75), (1, (255, 255, 255), 0.0)]))
    ctx.fill()
    ctx.restore()


def _ball(ctx, cx, cy, rx, ry, colour):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(radial(cx - rx * 0.3, cy - ry * 0.35, rx * 0.1, max(rx, ry) * 1.25,
                          [(0, lighter(colour, 0.35)), (0.55, colour), (1, darker(colour, 0.35))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(darker(colour, 0.45), 0.9))
    ctx.set_line_width(2.5)
    ctx.stroke()


def _leaf(ctx, x, y, ang, length, colour=(82, 176, 56)):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(ang)
    ctx.move_to(0, 0)
    ctx.curve_to(length * 0.3, -length * 0.35, length * 0.8, -length * 0.3, length, 0)
    ctx.curve_to(length * 0.8, length * 0.3, length * 0.3, length * 0.35, 0, 0)
    ctx.set_source(vgrad(-length * 0.3, length * 0.3, [(0, lighter(colour, 0.3)), (1, darker(colour, 0.2))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(darker(colour, 0.4)))
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.move_to(length * 0.1, 0)
    ctx.line_to(length * 0.85, 0)
    ctx.set_source_rgba(*rgb(darker(colour, 0.35), 0.7))
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.restore()


def _stem(ctx, x0, y0, x1, y1):
    ctx.move_to(x0, y0)
    ctx.curve_to(x0, y0 - 6, x1 - 2, y1 + 4, x1, y1)
    ctx.set_source_rgba(*rgb((110, 70, 36)))
    ctx.set_line_width(4.5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def draw_whole(ctx, kind):
    name, skin, flesh, _, seed = KINDS[kind]
    r = rng(100 + kind)
    if name == "apple":
        ctx.move_to(C, 30)
        ctx.curve_to(C + 22, 18, C + 50, 28, C + 48, 62)
        ctx.curve_to(C + 46, 94, C + 22, 108, C + 10, 104)
        ctx.curve_to(C + 4, 102, C - 4, 102, C - 10, 104)
        ctx.curve_to(C - 22, 108, C - 46, 94, C - 48, 62)
        ctx.curve_to(C - 50, 28, C - 22, 18, C, 30)
        ctx.close_path()
        ctx.set_source(radial(C - 16, 50, 4, 64, [(0, lighter(skin, 0.4)), (0.6, skin), (1, darker(skin, 0.35))]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb(darker(skin, 0.5)))
        ctx.set_line_width(2.5)
        ctx.stroke()
        _shine(ctx, C, 66, 44)
        _stem(ctx, C, 32, C + 5, 12)
        _leaf(ctx, C + 4, 22, -0.5, 28)
    elif name == "watermelon":
        _ball(ctx, C, C + 2, 50, 46, skin)
        ctx.save()
        ctx.translate(C, C + 2)
        ctx.scale(50, 46)
        ctx.arc(0, 0, 0.97, 0, 2 * math.pi)
        ctx.restore()
        ctx.clip()
        for i in range(-3, 4):
            x = C + i * 15
            ctx.move_to(x, 0)
            for k in range(12):
                y = k * 11
                ctx.line_to(x + (4 if k % 2 else -4) + i * 3 * math.sin((y - C) / 60.0), y)
            ctx.set_source_rgba(*rgb((24, 92, 34), 0.85))
            ctx.set_line_width(6)
            ctx.stroke()
        ctx.reset_clip()
        _shine(ctx, C, C + 2, 46)
    elif name == "strawberry":
        ctx.move_to(C, 112)
        ctx.curve_to(C - 20, 100, C - 50, 66, C - 44, 42)
        ctx.curve_to(C - 38, 22, C - 12, 26, C, 30)
        ctx.curve_to(C + 12, 26, C + 38, 22, C + 44, 42)
        ctx.curve_to(C + 50, 66, C + 20, 100, C, 112)
        ctx.close_path()
        ctx.set_source(radial(C - 14, 50, 4, 70, [(0, lighter(skin, 0.35)), (0.6, skin), (1, darker(skin, 0.35))]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb(darker(skin, 0.5)))
        ctx.set_line_width(2.5)
        ctx.stroke()
        for row in range(6):
            y = 44 + row * 11
            half = 34 - row * 5
            n = max(1, 5 - row // 2)
            for i in range(n):
                x = C - half + (i + 0.5) * (2 * half / n) + (3 if row % 2 else 0)
                ctx.save()
                ctx.translate(x, y)
                ctx.scale(1.6, 2.6)
                ctx.arc(0, 0, 1, 0, 2 * math.pi)
                ctx.restore()
                ctx.set_source_rgba(*rgb(seed))
                ctx.fill()
        for a in (math.pi * 0.92, math.pi * 1.12, -math.pi * 0.12, math.pi * 0.08):
            _leaf(ctx, C, 30, a, 24)
        _stem(ctx, C, 30, C + 2, 16)
        _shine(ctx, C, 66, 38)
    elif name == "lemon":
        ctx.save()
        ctx.translate(C, C + 2)
        ctx.rotate(-0.35)
        ctx.move_to(-54, 0)
        ctx.curve_to(-46, -8, -40, -38, 0, -38)
        ctx.curve_to(40, -38, 46, -8, 54, 0)
        ctx.curve_to(46, 8, 40, 38, 0, 38)
        ctx.curve_to(-40, 38, -46, 8, -54, 0)
        ctx.close_path()
        ctx.restore()
        ctx.set_source(radial(C - 16, C - 14, 4, 62, [(0, lighter(skin, 0.55)), (0.6, skin), (1, darker(skin, 0.25))]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb(darker(skin, 0.4)))
        ctx.set_line_width(2.5)
        ctx.stroke()
        for _ in range(26):
            a, d = r.uniform(0, 2 * math.pi), r.uniform(0, 28)
            ctx.arc(C + d * math.cos(a) * 1.3, C + 2 + d * math.sin(a), 1.0, 0, 2 * math.pi)
            ctx.set_source_rgba(*rgb(darker(skin, 0.15), 0.6))
            ctx.fill()
        _shine(ctx, C, C + 2, 40)
    elif name == "coconut":
        _ball(ctx, C, C + 2, 48, 46, skin)
        ctx.set_line_width(1.4)
        for _ in range(90):
            a, d = r.uniform(0, 2 * math.pi), r.uniform(8, 44)
            x, y = C + d * math.cos(a), C + 2 + d * math.sin(a)
            ctx.move_to(x, y)
            ctx.line_to(x + r.uniform(-5, 5), y + r.uniform(3, 7))
            ctx.set_source_rgba(*rgb(darker(skin, 0.4) if r.random() < 0.5 else lighter(skin, 0.2), 0.8))
            ctx.stroke()
        for (x, y) in ((C - 10, 40), (C + 10, 40), (C, 56)):
            ctx.arc(x, y, 5.5, 0, 2 * math.pi)
            ctx.set_source_rgba(*rgb((58, 34, 18)))
            ctx.fill()
        _shine(ctx, C, C + 2, 44)
    elif name == "orange":
        _ball(ctx, C, C + 4, 47, 45, skin)
        for _ in range(60):
            a, d = r.uniform(0, 2 * math.pi), r.uniform(0, 40)
            ctx.arc(C + d * math.cos(a), C + 4 + d * math.sin(a), 1.1, 0, 2 * math.pi)
            ctx.set_source_rgba(*rgb(darker(skin, 0.2), 0.5))
            ctx.fill()
        ctx.arc(C, 20, 4, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb((96, 120, 40)))
        ctx.fill()
        _leaf(ctx, C + 2, 19, -0.3, 26)
        _shine(ctx, C, C + 4, 44)
    elif name == "pineapple":
        for i, (a, l) in enumerate(((-0.5, 30), (0.5, 30), (-0.2, 36), (0.2, 36), (0, 40))):
            _leaf(ctx, C, 40, -math.pi / 2 + a, l, (70, 160, 60) if i % 2 else (54, 140, 54))
        ctx.save()
        ctx.translate(C, 76)
        ctx.scale(34, 40)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source(radial(C - 12, 62, 4, 56, [(0, lighter(skin, 0.4)), (0.6, skin), (1, darker(skin, 0.3))]))
        ctx.fill_preserve()
        ctx.save()
        ctx.clip_preserve()
        ctx.set_source_rgba(*rgb(darker(skin, 0.45), 0.9))
        ctx.set_line_width(2.5)
        ctx.stroke()
        ctx.set_line_width(1.8)
        for i in range(-8, 9):
            ctx.move_to(C + i * 11 - 50, 26)
            ctx.line_to(C + i * 11 + 50, 126)
            ctx.move_to(C + i * 11 + 50, 26)
            ctx.line_to(C + i * 11 - 50, 126)
        ctx.set_source_rgba(*rgb((176, 112, 26), 0.8))
        ctx.stroke()
        ctx.restore()
        _shine(ctx, C, 76, 34)
    elif name == "kiwi":
        _ball(ctx, C, C + 2, 50, 42, skin)
        ctx.set_line_width(1.0)
        for _ in range(120):
            a, d = r.uniform(0, 2 * math.pi), r.uniform(0, 46)
            x, y = C + d * math.cos(a), C + 2 + d * math.sin(a) * 0.84
            ctx.move_to(x, y)
            ctx.line_to(x + r.uniform(-2, 2), y + r.uniform(-2, 2))
            ctx.set_source_rgba(*rgb(lighter(skin, 0.3) if r.random() < 0.5 else darker(skin, 0.3), 0.7))
            ctx.stroke()
        _shine(ctx, C, C + 2, 44)


def draw_section(ctx, kind):
    """The cut face of the fruit, a disc: rind, flesh and seeds; the halves are cut from it."""
    name, skin, flesh, rind, seed = KINDS[kind]
    R = 46.0
    ctx.arc(C, C, R, 0, 2 * math.pi)
    ctx.set_source(radial(C, C, R * 0.6, R, [(0, skin), (1, darker(skin, 0.3))]))
    ctx.fill()
    inner = {"watermelon": 38, "coconut": 38, "orange": 40, "lemon": 41, "kiwi": 41, "pineapple": 40}.get(name, 42)
    if name == "watermelon":
        ctx.arc(C, C, 40.5, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb((236, 246, 210)))
        ctx.fill()
    ctx.arc(C, C, inner, 0, 2 * math.pi)
    ctx.set_source(radial(C, C, 2, inner, [(0, lighter(flesh, 0.3)), (1, flesh)]))
    ctx.fill()
    if name in ("lemon", "orange"):
        for i in range(10):
            a = i * math.pi / 5
            ctx.move_to(C, C)
            ctx.line_to(C + inner * 0.92 * math.cos(a), C + inner * 0.92 * math.sin(a))
        ctx.set_source_rgba(*rgb((255, 252, 236), 0.9))
        ctx.set_line_width(2.2)
        ctx.stroke()
        ctx.arc(C, C, 5, 0, 2 * math.pi)
        ctx.fill()
    elif name == "apple":
        for i in range(5):
            a = i * 2 * math.pi / 5 - math.pi / 2
            ctx.save()
            ctx.translate(C + 11 * math.cos(a), C + 11 * math.sin(a))
            ctx.rotate(a)
            ctx.scale(5, 3)
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.restore()
            ctx.set_source_rgba(*rgb(seed))
            ctx.fill()
    elif name == "watermelon":
        for i in range(9):
            a = i * 2 * math.pi / 9
            for d in (16, 28):
                ctx.save()
                ctx.translate(C + d * math.cos(a + d * 0.01), C + d * math.sin(a + d * 0.01))
                ctx.rotate(a)
                ctx.scale(3.5, 2)
                ctx.arc(0, 0, 1, 0, 2 * math.pi)
                ctx.restore()
                ctx.set_source_rgba(*rgb(seed))
                ctx.fill()
    elif name == "strawberry":
        ctx.arc(C, C, 20, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb((255, 214, 214)))
        ctx.fill()
        for i in range(8):
            a = i * math.pi / 4
            ctx.move_to(C, C)
            ctx.line_to(C + 34 * math.cos(a), C + 34 * math.sin(a))
        ctx.set_source_rgba(*rgb((255, 200, 200), 0.8))
        ctx.set_line_width(2)
        ctx.stroke()
    elif name == "coconut":
        ctx.arc(C, C, 24, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb((236, 232, 220)))
        ctx.fill()
    elif name == "pineapple":
        ctx.arc(C, C, 12, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb((255, 246, 190)))
        ctx.fill()
        for i in range(16):
            a = i * math.pi / 8
            ctx.move_to(C + 13 * math.cos(a), C + 13 * math.sin(a))
            ctx.line_to(C + 36 * math.cos(a), C + 36 * math.sin(a))
        ctx.set_source_rgba(*rgb((240, 204, 80), 0.7))
        ctx.set_line_width(1.5)
        ctx.stroke()
    elif name == "kiwi":
        ctx.arc(C, C, 12, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb((236, 244, 200)))
        ctx.fill()
        for i in range(22):
            a = i * 2 * math.pi / 22
            ctx.save()
            ctx.translate(C + 17 * math.cos(a), C + 17 * math.sin(a))
            ctx.rotate(a)
            ctx.scale(3, 1.5)
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.restore()
            ctx.set_source_rgba(*rgb(seed))
            ctx.fill()
    # a wet highlight on the cut face
    ctx.arc(C - 14, C - 16, 10, 0, 2 * math.pi)
    ctx.set_source(radial(C - 14, C - 16, 0, 10, [(0, (255, 255, 255), 0.5), (1, (255, 255, 255), 0)]))
    ctx.fill()
    ctx.arc(C, C, R, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(darker(skin, 0.5)))
    ctx.set_line_width(2.5)
    ctx.stroke()


def whole(kind):
    cv = Canvas(SIZE, SIZE)
    draw_whole(cv.ctx, kind)
    return cv.image()


def half(kind, left):
    """One half of the cut face, with a thin gap along the cut so the two halves read apart."""
    cv = Canvas(SIZE, SIZE)
    ctx = cv.ctx
    ctx.save()
    if left:
        ctx.rectangle(0, 0, C - 1.5, SIZE)
    else:
        ctx.rectangle(C + 1.5, 0, SIZE, SIZE)
    ctx.clip()
    ctx.translate(C, C)
    ctx.rotate(-0.12 if left else 0.12)
    ctx.translate(-C, -C)
    draw_section(ctx, kind)
    ctx.restore()
    return cv.image()


def slice_(kind):
    """A thin round slice seen from the side: the cut face on top, the rind below."""
    name, skin, flesh, rind, _ = KINDS[kind]
    cv = Canvas(96, 36)
    ctx = cv.ctx
    cx, top, rx, ry, depth = 48.0, 15.0, 44.0, 11.0, 8.0
    ctx.move_to(cx - rx, top)
    ctx.line_to(cx - rx, top + depth)
    ctx.save()
    ctx.translate(cx, top + depth)
    ctx.scale(rx, ry)
    ctx.arc_negative(0, 0, 1, math.pi, 0)
    ctx.restore()
    ctx.line_to(cx + rx, top)
    ctx.close_path()
    ctx.set_source(vgrad(top, top + depth + ry, [(0, rind), (1, darker(rind, 0.35))]))
    ctx.fill()
    ctx.save()
    ctx.translate(cx, top)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(*rgb(skin))
    ctx.fill()
    ctx.save()
    ctx.translate(cx, top)
    ctx.scale(rx - 4, ry - 2.2)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(radial(cx, top, 2, rx, [(0, lighter(flesh, 0.35)), (1, flesh)]))
    ctx.fill()
    ctx.save()
    ctx.translate(cx - 14, top - 3)
    ctx.scale(10, 2.5)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()
    return cv.image()


def frames():
    """(name, image, rotated) for every fruit frame."""
    out = []
    for k in range(8):
        out.append(("f%d.png" % k, whole(k), False))
        out.append(("f%d_l.png" % k, half(k, True), False))
        out.append(("f%d_r.png" % k, half(k, False), False))
        out.append(("f%d_s.png" % k, slice_(k), False))
    return out
