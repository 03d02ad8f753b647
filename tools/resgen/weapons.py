"""The 32 throwing blades, drawn point up on a transparent ground.

Each blade is described by a small record (shape, size, colours, guard, grip, pommel); weapons
0-15 are friendly everyday blades, 16-31 rarer ones with glowing edges, gems and precious metals.
Long, narrow blades (height / width > 2.4) are laid on their side by the armory and are stored
rotated in the atlas.
"""
import math

import cairo
from PIL import Image, ImageFilter

from common import Canvas, rgb, vgrad, radial, lighter, darker, rounded_rect

STEEL = ((236, 242, 248), (150, 164, 180))
DARK_STEEL = ((150, 160, 172), (70, 78, 92))
GOLD = ((255, 236, 140), (214, 150, 30))
WOOD = (150, 96, 56)

# name, shape, blade length, blade width, blade colours (light, dark), guard, guard colour,
# grip length, grip colour, wrap, pommel, glow colour or None, gem colour or None
W = [
    ("kitchen", "kitchen", 130, 40, STEEL, "bolster", (120, 126, 136), 62, WOOD, "rivets", "none", None, None),
    ("dagger", "dagger", 110, 34, STEEL, "bar", (222, 176, 70), 52, (214, 64, 60), "rings", "ball", None, None),
    ("cleaver", "cleaver", 112, 74, STEEL, "bolster", (110, 116, 126), 62, (64, 52, 48), "rivets", "none", None, None),
    ("kunai", "leaf", 100, 30, DARK_STEEL, "none", None, 60, (110, 116, 124), "cross", "ring", None, None),
    ("chef", "kitchen", 146, 36, STEEL, "bolster", (120, 126, 136), 60, (52, 132, 206), "rivets", "none", None, None),
    ("paring", "kitchen", 90, 26, STEEL, "bolster", (150, 150, 160), 56, (250, 120, 170), "plain", "none", None, None),
    ("gladius", "broad", 112, 36, STEEL, "bar", (160, 120, 70), 48, (80, 170, 80), "rings", "cap", None, None),
    ("machete", "machete", 132, 44, STEEL, "bolster", (90, 96, 104), 60, (255, 150, 50), "rivets", "none", None, None),
    ("katana", "katana", 176, 22, STEEL, "disc", (220, 172, 60), 64, (40, 40, 48), "diamonds", "cap", None, None),
    ("leaf", "leaf", 116, 40, STEEL, "bar", (120, 130, 140), 54, (40, 170, 160), "rings", "ball", None, None),
    ("bread", "serrated", 160, 26, STEEL, "bolster", (150, 150, 160), 60, (250, 200, 50), "plain", "none", None, None),
    ("kris", "wavy", 118, 30, STEEL, "bar", (200, 170, 90), 50, (140, 90, 200), "rings", "ball", None, None),
    ("scimitar", "scimitar", 128, 40, STEEL, "bar", (230, 190, 80), 50, (200, 50, 60), "cross", "ball", None, None),
    ("santoku", "santoku", 120, 44, STEEL, "bolster", (120, 126, 136), 60, (60, 150, 90), "rivets", "none", None, None),
    ("rapier", "rapier", 180, 14, STEEL, "wing", (200, 200, 210), 50, (60, 90, 200), "cross", "ball", None, None),
    ("hunter", "hunter", 118, 38, STEEL, "bar", (150, 110, 70), 56, (196, 150, 100), "rings", "cap", None, None),
    ("golden", "dagger", 116, 36, GOLD, "wing", (255, 210, 80), 52, (150, 30, 40), "diamonds", "gem", (255, 200, 60), (230, 30, 60)),
    ("crystal", "leaf", 124, 44, ((214, 250, 255), (90, 180, 240)), "wing", (220, 230, 240), 50, (60, 90, 160), "rings", "gem", (110, 210, 255), (80, 170, 255)),
    ("flame", "wavy", 132, 38, ((255, 236, 120), (240, 70, 30)), "bar", (90, 40, 30), 52, (60, 30, 26), "cross", "gem", (255, 110, 30), (255, 160, 30)),
    ("emerald", "katana", 180, 24, ((200, 255, 210), (30, 170, 90)), "disc", (30, 90, 60), 64, (20, 40, 30), "diamonds", "cap", (60, 230, 120), (40, 220, 120)),
    ("void", "cleaver", 116, 74, ((200, 150, 255), (80, 30, 150)), "bolster", (50, 30, 80), 60, (40, 24, 60), "rivets", "gem", (170, 90, 255), (220, 120, 255)),
    ("dragon", "scimitar", 136, 46, ((255, 220, 120), (210, 60, 40)), "wing", (230, 170, 40), 52, (120, 30, 30), "cross", "gem", (255, 120, 50), (255, 60, 40)),
    ("obsidian", "broad", 128, 40, ((120, 110, 150), (24, 20, 36)), "wing", (130, 80, 200), 50, (30, 26, 40), "diamonds", "gem", (160, 90, 255), (180, 80, 255)),
    ("rose", "leaf", 112, 28, ((255, 220, 230), (230, 120, 150)), "none", None, 64, (250, 170, 190), "cross", "ring", (255, 140, 190), None),
    ("thunder", "jagged", 136, 40, ((255, 255, 200), (250, 200, 30)), "bar", (70, 70, 90), 50, (40, 40, 60), "rings", "gem", (255, 240, 90), (120, 200, 255)),
    ("frost", "spear", 150, 30, ((236, 252, 255), (120, 200, 240)), "disc", (200, 230, 250), 70, (120, 160, 200), "rings", "gem", (150, 230, 255), (170, 240, 255)),
    ("sakura", "katana", 176, 24, ((255, 236, 244), (240, 140, 180)), "disc", (250, 200, 220), 64, (120, 40, 80), "diamonds", "cap", (255, 160, 210), (255, 120, 180)),
    ("royal", "broad", 136, 44, STEEL, "wing", (250, 200, 60), 50, (40, 60, 160), "diamonds", "gem", (120, 170, 255), (40, 90, 255)),
    ("toxic", "serrated", 150, 34, ((220, 255, 160), (90, 190, 40)), "bar", (50, 70, 40), 56, (40, 50, 30), "cross", "gem", (150, 255, 80), (150, 255, 60)),
    ("sun", "dagger", 120, 40, ((255, 246, 180), (255, 150, 30)), "crescent", (255, 190, 40), 50, (180, 70, 20), "rings", "gem", (255, 190, 60), (255, 90, 20)),
    ("shadow", "leaf", 130, 42, ((90, 110, 130), (20, 26, 40)), "wing", (40, 60, 80), 52, (20, 24, 34), "cross", "gem", (60, 240, 255), (60, 240, 255)),
    ("prism", "broad", 140, 44, ((255, 255, 255), (200, 200, 255)), "wing", (240, 240, 255), 52, (90, 60, 160), "diamonds", "gem", (255, 140, 255), (120, 255, 255)),
]

MARGIN = 4
GLOW = 10


def _profile(shape, t, bw):
    """(left, right) blade edge offsets from the centre line at t (0 = tip, 1 = base)."""
    h = bw / 2.0
    if shape in ("dagger", "spear"):
        k = min(1.0, t / (0.45 if shape == "dagger" else 0.3)) ** 0.85
        return -h * k, h * k
    if shape == "leaf":
        k = math.sin(math.pi * (0.12 + 0.8 * min(t, 1.0)) ** 0.9)
        k = max(k, 0.35) if t > 0.7 else k
        return -h * k, h * k
    if shape in ("kitchen", "serrated", "santoku", "hunter", "machete"):
        reach = {"kitchen": 0.5, "serrated": 0.12, "santoku": 0.3, "hunter": 0.45, "machete": 0.4}[shape]
        k = min(1.0, t / reach) ** 0.55
        spine = -h
        if shape == "santoku":
            spine = -h + bw * (1 - min(1.0, t / 0.25)) ** 2 * 0.9
        if shape == "hunter" and t < 0.3:
            spine = -h + bw * 0.45 * (1 - t / 0.3)
        if shape == "machete":
            spine = -h + bw * 0.25 * math.sin(math.pi * t)
        # the edge starts where the spine starts, so the point is where both meet
        s0 = {"santoku": -h + bw * 0.9, "hunter": -h + bw * 0.45}.get(shape, -h)
        edge = s0 + (h - s0) * k
        return min(spine, edge), edge
    if shape == "cleaver":
        if t < 0.06:
            return -h, -h + bw * (0.75 + 0.25 * t / 0.06)
        return -h, h
    if shape in ("katana", "rapier"):
        bend = (1 - t) ** 2 * (bw * 0.9 if shape == "katana" else 0)
        k = min(1.0, t / (0.07 if shape == "katana" else 0.2))
        return -h * k + bend, h * (0.6 + 0.4 * k) + bend if t > 0 else bend
    if shape == "scimitar":
        bend = (1 - t) ** 1.6 * bw * 0.8
        k = min(1.0, t / 0.25) ** 0.7
        widen = 1.0 + 0.35 * math.sin(math.pi * t)
        return -h * 0.7 * k + bend, h * k * widen + bend
    if shape == "broad":
        k = min(1.0, t / 0.16)
        return -h * k, h * k
    if shape == "wavy":
        k = min(1.0, t / 0.3) * (1 - 0.25 * t)
        wob = math.sin(t * math.pi * 5) * bw * 0.16 * min(1.0, t * 4)
        return -h * k + wob, h * k + wob
    if shape == "jagged":
        k = min(1.0, t / 0.3)
        z = ((t * 7) % 1.0)
        wob = (z if z < 0.5 else 1 - z) * bw * 0.5 * min(1.0, t * 3) - bw * 0.12
        return -h * k + wob, h * k + wob
    raise ValueError(shape)


def _blade_path(ctx, shape, cx, top, length, bw, steps=80):
    pts_l, pts_r = [], []
    for i in range(steps + 1):
        t = i / float(steps)
        l, r = _profile(shape, t, bw)
        y = top + t * length
        pts_l.append((cx + l, y))
        pts_r.append((cx + r, y))
    if shape == "serrated":
        teeth = []
        for i, (x, y) in enumerate(pts_r):
            teeth.append((x + (1.8 if i % 4 < 2 and 4 < i < steps - 2 else 0), y))
        pts_r = teeth
    ctx.move_to(*pts_l[0])
    for p in pts_l[1:]:
        ctx.line_to(*p)
    for p in reversed(pts_r):
        ctx.line_to(*p)
    ctx.close_path()
    return pts_l, pts_r


def _dims(blade):
    name, shape, L, bw, _, guard, _, gl, _, _, pommel, glow, _ = blade
    extra = {"katana": bw * 1.0, "scimitar": bw * 0.9, "wavy": bw * 0.3, "jagged": bw * 0.5}.get(shape, 0)
    gw = {"bar": bw + 30, "wing": bw + 44, "disc": max(bw + 22, 42), "crescent": bw + 40, "bolster": bw * 0.5 + 14,
          "none": 0}[guard]
    gh = {"bar": 12, "wing": 18, "disc": 10, "crescent": 20, "bolster": 14, "none": 0}[guard]
    ph = {"ball": 16, "ring": 22, "gem": 18, "cap": 10, "none": 0}[pommel]
    pad = MARGIN + (GLOW if glow else 0)
    width = max(bw + 2 * extra, gw, 22, ph) + 2 * pad
    height = L + gh + gl + ph + 2 * pad
    return int(math.ceil(width)), int(math.ceil(height)), gh, ph, pad, extra


def draw(blade):
    name, shape, L, bw, (bl, bd), guard, gc, gl, grip, wrap, pommel, glow, gem = blade
    w, h, gh, ph, pad, extra = _dims(blade)
    cx = w / 2.0
    if shape in ("katana", "scimitar"):
        cx = w / 2.0 - extra * 0.45
    top = pad
    base = top + L
    cv = Canvas(w, h)
    ctx = cv.ctx
    # grip
    gy0 = base + gh - 2
    gw = 14 if shape not in ("cleaver",) else 18
    if shape in ("kitchen", "serrated", "santoku", "hunter", "machete", "cleaver"):
        gx = cx - bw / 2.0 + (bw * 0.3 if shape != "cleaver" else bw * 0.18)
        gw = min(bw * 0.55, 20) if shape != "cleaver" else 20
    else:
        gx = cx - gw / 2.0
    if shape in ("kitchen", "serrated", "santoku", "hunter", "machete", "cleaver"):
        gcx = gx + gw / 2.0 - 2
        gx = gcx - gw / 2.0
    else:
        gcx = cx
    ctx.save()
    rounded_rect(ctx, gx, gy0, gw, gl, gw * 0.45)
    g = cairo.LinearGradient(gx, 0, gx + gw, 0)
    g.add_color_stop_rgba(0, *rgb(lighter(grip, 0.3)))
    g.add_color_stop_rgba(0.5, *rgb(grip))
    g.add_color_stop_rgba(1, *rgb(darker(grip, 0.35)))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(darker(grip, 0.55)))
    ctx.set_line_width(2)
    ctx.stroke_preserve()
    ctx.clip()
    if wrap == "rings":
        for y in range(int(gy0 + 8), int(gy0 + gl - 4), 8):
            ctx.rectangle(gx, y, gw, 2.5)
        ctx.set_source_rgba(*rgb(darker(grip, 0.4), 0.8))
        ctx.fill()
    elif wrap == "cross":
        for y in range(int(gy0), int(gy0 + gl + gw), 9):
            ctx.move_to(gx, y)
            ctx.line_to(gx + gw, y - gw)
        ctx.set_source_rgba(*rgb(lighter(grip, 0.35), 0.7))
        ctx.set_line_width(2.5)
        ctx.stroke()
    elif wrap == "diamonds":
        for y in range(int(gy0 + 6), int(gy0 + gl - 4), 11):
            ctx.move_to(gcx, y)
            ctx.line_to(gcx + gw * 0.32, y + 5)
            ctx.line_to(gcx, y + 10)
            ctx.line_to(gcx - gw * 0.32, y + 5)
            ctx.close_path()
        ctx.set_source_rgba(*rgb((250, 246, 236), 0.9))
        ctx.fill()
    elif wrap == "rivets":
        for k in (0.25, 0.55, 0.82):
            ctx.arc(gcx, gy0 + gl * k, 2.8, 0, 2 * math.pi)
            ctx.set_source_rgba(*rgb((230, 230, 236)))
            ctx.fill_preserve()
            ctx.set_source_rgba(*rgb((120, 120, 130)))
            ctx.set_line_width(1)
            ctx.stroke()
    ctx.restore()
    # pommel
    py = gy0 + gl
    if pommel == "ball":
        ctx.arc(gcx, py + 6, 8, 0, 2 * math.pi)
        ctx.set_source(radial(gcx - 3, py + 3, 1, 9, [(0, lighter(gc or grip, 0.5)), (1, darker(gc or grip, 0.2))]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb(darker(gc or grip, 0.5)))
        ctx.set_line_width(1.5)
        ctx.stroke()
    elif pommel == "ring":
        ctx.arc(gcx, py + 10, 8.5, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb(darker(bd, 0.2)))
        ctx.set_line_width(4)
        ctx.stroke()
    elif pommel == "cap":
        rounded_rect(ctx, gcx - gw / 2.0 - 2, py - 3, gw + 4, 10, 4)
        ctx.set_source_rgba(*rgb(gc or (200, 170, 80)))
        ctx.fill()
    elif pommel == "gem":
        ctx.move_to(gcx, py - 2)
        ctx.line_to(gcx + 8, py + 7)
        ctx.line_to(gcx, py + 16)
        ctx.line_to(gcx - 8, py + 7)
        ctx.close_path()
        ctx.set_source(radial(gcx - 2, py + 4, 1, 10, [(0, lighter(gem, 0.6)), (1, darker(gem, 0.2))]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb(darker(gem, 0.5)))
        ctx.set_line_width(1.2)
        ctx.stroke()
    # blade
    ctx.save()
    pts_l, pts_r = _blade_path(ctx, shape, cx, top, L + 2, bw)
    xs = [p[0] for p in pts_l + pts_r]
    g = cairo.LinearGradient(min(xs), 0, max(xs), 0)
    g.add_color_stop_rgba(0, *rgb(bl))
    g.add_color_stop_rgba(0.55, *rgb(mixc(bl, bd, 0.45)))
    g.add_color_stop_rgba(1, *rgb(bd))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.clip_preserve()
    ctx.new_path()
    # bright cutting edge along the right side
    ctx.move_to(*pts_r[0])
    for p in pts_r[1:]:
        ctx.line_to(*p)
    for p in reversed(pts_r):
        ctx.line_to(p[0] - 5, p[1])
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.fill()
    if shape in ("dagger", "broad", "leaf", "spear", "wavy", "katana", "rapier"):
        ctx.new_path()
        for i, (pl, pr) in enumerate(zip(pts_l, pts_r)):
            if i < len(pts_l) * 0.22:
                continue
            x = (pl[0] + pr[0]) / 2.0
            (ctx.move_to if i == int(len(pts_l) * 0.22) + 1 else ctx.line_to)(x, pl[1])
        ctx.set_source_rgba(*rgb(darker(bd, 0.2), 0.55))
        ctx.set_line_width(2.2)
        ctx.stroke()
    if name == "santoku":
        for k in range(5):
            ctx.arc(cx - bw * 0.1 + k * 0.0, top + L * (0.45 + k * 0.1), 2.6, 0, 2 * math.pi)
            ctx.set_source_rgba(*rgb(darker(bd, 0.1), 0.5))
            ctx.fill()
    if name == "prism":
        for k, c in enumerate(((255, 90, 90), (255, 200, 60), (90, 220, 90), (70, 160, 255), (190, 90, 255))):
            ctx.rectangle(0, top + L * (0.1 + 0.18 * k), w, L * 0.18)
            ctx.set_source_rgba(*rgb(c, 0.5))
            ctx.fill()
    if name == "void":
        for (x, y) in ((0.3, 0.3), (0.6, 0.5), (0.4, 0.7), (0.7, 0.2), (0.25, 0.85)):
            ctx.arc(cx - bw / 2.0 + bw * x, top + L * y, 1.8, 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 1, 0.9)
            ctx.fill()
    ctx.restore()
    _blade_path(ctx, shape, cx, top, L + 2, bw)
    ctx.set_source_rgba(*rgb(darker(bd, 0.45)))
    ctx.set_line_width(2)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    # guard
    gyc = base + gh / 2.0
    if guard in ("bar", "bolster"):
        gwid = {"bar": bw + 30, "bolster": max(gw + 8, bw * 0.5 + 14)}[guard]
        gxc = gcx if guard == "bolster" else cx
        rounded_rect(ctx, gxc - gwid / 2.0, base - 1, gwid, gh, gh * 0.45)
        ctx.set_source(vgrad(base, base + gh, [(0, lighter(gc, 0.4)), (1, darker(gc, 0.25))]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb(darker(gc, 0.5)))
        ctx.set_line_width(1.5)
        ctx.stroke()
    elif guard in ("wing", "crescent"):
        span = (bw + 44) / 2.0 if guard == "wing" else (bw + 40) / 2.0
        lift = 12 if guard == "wing" else 16
        ctx.move_to(cx - span, base - lift)
        ctx.curve_to(cx - span * 0.6, base + 4, cx - span * 0.3, base + gh * 0.7, cx, base + gh)
        ctx.curve_to(cx + span * 0.3, base + gh * 0.7, cx + span * 0.6, base + 4, cx + span, base - lift)
        ctx.curve_to(cx + span * 0.5, base - 2, cx + span * 0.2, base - 2, cx, base + 4)
        ctx.curve_to(cx - span * 0.2, base - 2, cx - span * 0.5, base - 2, cx - span, base - lift)
        ctx.close_path()
        ctx.set_source(vgrad(base - lift, base + gh, [(0, lighter(gc, 0.45)), (1, darker(gc, 0.25))]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb(darker(gc, 0.5)))
        ctx.set_line_width(1.5)
        ctx.stroke()
    elif guard == "disc":
        ctx.save()
        ctx.translate(cx, gyc)
        ctx.scale(max(bw + 22, 42) / 2.0, gh / 2.0 + 1)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source(vgrad(base, base + gh, [(0, lighter(gc, 0.4)), (1, darker(gc, 0.3))]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb(darker(gc, 0.5)))
        ctx.set_line_width(1.5)
        ctx.stroke()
    if gem and guard != "none":
        ctx.arc(cx, gyc + 1, 4.5, 0, 2 * math.pi)
        ctx.set_source(radial(cx - 1.5, gyc - 1, 0.5, 5, [(0, lighter(gem, 0.7)), (1, gem)]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb(darker(gem, 0.5)))
        ctx.set_line_width(1)
        ctx.stroke()
    img = cv.image()
    if glow:
        halo = Image.new("RGBA", img.size, glow + (0,))
        halo.putalpha(img.getchannel("A").point(lambda v: int(v * 0.85)))
        halo = halo.filter(ImageFilter.GaussianBlur(5))
        out = Image.new("RGBA", img.size, (0, 0, 0, 0))
        out.alpha_composite(halo)
        out.alpha_composite(halo)
        out.alpha_composite(img)
        img = out
    return img


def mixc(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def frames():
    out = []
    for i, blade in enumerate(W):
        img = draw(blade)
        tall = img.size[1] / float(img.size[0]) > 2.4
        out.append(("%d.png" % i, img, tall))
    return out
