"""Skeletal animations: LOGO, shangdiananniu (shop button light sweep), guozhi (juice splashes)
and juice (the continue screen's glass). Writes NAME_ske.json, NAME_tex.json and NAME_tex.png in the
format of docs/formats/skeleton.md (y up, degrees, 30 frames per second).
"""
import json
import math
import os

import cairo
from PIL import Image

from common import (ANIMATION, Canvas, rgb, vgrad, radial, lighter, darker, rounded_rect, draw_text, save_png,
                    rng, star_path)
import fruits
import logo

FPS = 30


def _write(name, armatures, images):
    """images: {sub-texture name: PIL image}; packs them on shelves into NAME_tex.png."""
    order = sorted(images.items(), key=lambda kv: (-kv[1].size[1], kv[0]))
    width = 64
    while width < max(im.size[0] for _, im in order) + 4:
        width *= 2
    total = sum((im.size[0] + 2) * (im.size[1] + 2) for _, im in order)
    while width * width < total * 1.3 and width < 2048:
        width *= 2
    x = y = shelf = 0
    places = {}
    for n, im in order:
        w, h = im.size
        if x + w + 2 > width:
            x, y, shelf = 0, y + shelf, 0
        places[n] = (x + 1, y + 1, w, h)
        x += w + 2
        shelf = max(shelf, h + 2)
    height = y + shelf
    height = (height + 3) // 4 * 4
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for n, im in order:
        sheet.alpha_composite(im, places[n][:2])
    save_png(sheet, os.path.join(ANIMATION, name + "_tex.png"))
    tex = {"imagePath": name + "_tex.png", "width": width, "height": height,
           "subTextures": [{"name": n, "x": p[0], "y": p[1], "width": p[2], "height": p[3]}
                           for n, p in sorted(places.items())]}
    ske = {"name": name, "frameRate": FPS, "armatures": armatures}
    for fname, data in ((name + "_ske.json", ske), (name + "_tex.json", tex)):
        with open(os.path.join(ANIMATION, fname), "w", encoding="utf-8", newline="\n") as fh:
            json.dump(data, fh, indent=1, sort_keys=False)
            fh.write("\n")


def _r(v):
    return round(v, 3)


# ---------------------------------------------------------------- LOGO
def logo_anim():
    s = 3  # shown at scale 1/3 on the home screen: three pixels per point keeps it sharp
    parts = logo.layers(s)
    images = {n: im for n, im, _, _ in parts}
    bones = [{"name": "root"}]
    slots = []
    for n, im, (x, y), angle in parts:
        bones.append({"name": n, "parent": "root", "x": x * s, "y": y * s, "rotation": angle})
        slots.append({"name": n, "bone": n, "image": n})
    anim = {"name": "newAnimation", "duration": 60, "playTimes": 0, "bones": {
        "logo_title": {"translate": [{"frame": 0, "x": 0, "y": 0}, {"frame": 30, "x": 0, "y": 10 * s},
                                     {"frame": 60, "x": 0, "y": 0}],
                       "scale": [{"frame": 0, "x": 1.02, "y": 0.97}, {"frame": 8, "x": 1, "y": 1},
                                 {"frame": 30, "x": 1, "y": 1.02}, {"frame": 52, "x": 1, "y": 1},
                                 {"frame": 60, "x": 1.02, "y": 0.97}]},
        "logo_blade": {"translate": [{"frame": 0, "x": 0, "y": 0}, {"frame": 30, "x": 0, "y": 6 * s},
                                     {"frame": 60, "x": 0, "y": 0}],
                       "rotate": [{"frame": 0, "angle": 0}, {"frame": 30, "angle": -4}, {"frame": 60, "angle": 0}]},
        "logo_fruit": {"translate": [{"frame": 0, "x": 0, "y": 8 * s}, {"frame": 30, "x": 0, "y": 0},
                                     {"frame": 60, "x": 0, "y": 8 * s}],
                       "rotate": [{"frame": 0, "angle": 0}, {"frame": 60, "angle": 360}]}}}
    arm = {"name": "Armature", "size": [logo.W * s, logo.H * s], "bones": bones, "slots": slots,
           "animations": [anim]}
    _write("LOGO", [arm], images)


# ---------------------------------------------------------------- shop button with light sweep
SHOP_PX = 86  # shown at scale 2/3: 57 points on screen


def shop_icon():
    n = SHOP_PX
    cv = Canvas(n, n)
    ctx = cv.ctx
    ctx.scale(n / 57.0, n / 57.0)
    rounded_rect(ctx, 2, 3, 53, 53, 15)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.fill()
    rounded_rect(ctx, 2, 1, 53, 53, 15)
    ctx.set_source(vgrad(1, 54, [(0, (255, 190, 90)), (1, (236, 96, 40))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb((160, 60, 20)))
    ctx.set_line_width(1.6)
    ctx.stroke()
    rounded_rect(ctx, 5, 4, 47, 22, 11)
    ctx.set_source_rgba(1, 1, 1, 0.22)
    ctx.fill()
    # a shopping bag
    ctx.move_to(17, 20)
    ctx.line_to(40, 20)
    ctx.line_to(42, 42)
    ctx.line_to(15, 42)
    ctx.close_path()
    ctx.set_source(vgrad(20, 42, [(0, (255, 255, 255)), (1, (255, 236, 210))]))
    ctx.fill()
    ctx.arc(28.5, 20, 6.5, math.pi, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(2.6)
    ctx.stroke()
    ctx.save()
    ctx.translate(28.5, 31.5)
    star_path(ctx, 0, 0, 6.5, 2.8)
    ctx.restore()
    ctx.set_source_rgba(*rgb((255, 170, 40)))
    ctx.fill()
    img = cv.image()
    draw_text(img, "SHOP", n / 2, n * 50.5 / 57, 11 * n / 57, (255, 255, 255, 255), stroke=2,
              stroke_fill=(170, 70, 20, 255))
    return img


def shop_anim():
    n = SHOP_PX
    icon = shop_icon()
    mask = icon.getchannel("A")
    images = {"shop_icon": icon}
    steps = 10
    slots = [{"name": "shop_icon", "bone": "icon", "image": "shop_icon"}]
    slot_anims = {}
    for i in range(steps):
        # a slanted band of light, pre-cut to the button's shape at each step of its way across
        band = Canvas(n, n)
        ctx = band.ctx
        cx = -n * 0.3 + (n * 1.6) * i / (steps - 1)
        ctx.move_to(cx - n * 0.12, n)
        ctx.line_to(cx + n * 0.1, n)
        ctx.line_to(cx + n * 0.45, 0)
        ctx.line_to(cx + n * 0.23, 0)
        ctx.close_path()
        g = cairo.LinearGradient(cx - n * 0.1, 0, cx + n * 0.4, 0)
        g.add_color_stop_rgba(0, 1, 1, 1, 0)
        g.add_color_stop_rgba(0.5, 1, 1, 1, 0.75)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(g)
        ctx.fill()
        img = band.image()
        a = Image.composite(img.getchannel("A"), Image.new("L", (n, n), 0), mask)
        img.putalpha(a)
        if img.getchannel("A").getbbox() is None:
            continue
        name = "sweep%d" % i
        images[name] = img
        slots.append({"name": name, "bone": "icon", "image": name})
        f = 4 + 2 * i
        slot_anims[name] = {"opacity": [{"frame": 0, "value": 0}, {"frame": max(0, f - 1), "value": 0},
                                        {"frame": f, "value": 1}, {"frame": f + 2, "value": 0}]}
    duration = 4 + 2 * steps + 4
    anim = {"name": "liuguang", "duration": duration, "playTimes": 1,
            "bones": {"icon": {"scale": [{"frame": 0, "x": 1, "y": 1}, {"frame": duration // 2, "x": 1.04, "y": 1.04},
                                         {"frame": duration, "x": 1, "y": 1}]}},
            "slots": slot_anims}
    arm = {"name": "liuguang", "size": [n, n], "bones": [{"name": "root"}, {"name": "icon", "parent": "root"}],
           "slots": slots, "animations": [anim]}
    _write("shangdiananniu", [arm], images)


# ---------------------------------------------------------------- juice splashes
SPLASH = {"hong": (232, 40, 52), "huang": (255, 196, 30), "lv": (110, 200, 50), "zi": (150, 60, 190),
          "bai": (246, 244, 236)}


def splash_blob(colour, seed, size=72):
    r = rng(seed)
    cv = Canvas(size, size)
    ctx = cv.ctx
    c = size / 2.0
    pts = []
    k = 14
    for i in range(k):
        a = i * 2 * math.pi / k
        rad = c * (0.55 + 0.25 * r.random()) if i % 2 else c * (0.75 + 0.2 * r.random())
        pts.append((c + rad * math.cos(a), c + rad * math.sin(a)))
    ctx.move_to((pts[0][0] + pts[-1][0]) / 2, (pts[0][1] + pts[-1][1]) / 2)
    for i in range(k):
        p, q = pts[i], pts[(i + 1) % k]
        ctx.curve_to(p[0], p[1], p[0], p[1], (p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
    ctx.close_path()
    edge = darker(colour, 0.25) if colour != SPLASH["bai"] else (214, 210, 196)
    ctx.set_source(radial(c, c, 2, c, [(0, lighter(colour, 0.3)), (0.7, colour), (1, edge)]))
    ctx.fill()
    ctx.arc(c - c * 0.25, c - c * 0.25, c * 0.16, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()
    return cv.image()


def drop(colour, size):
    cv = Canvas(size, size)
    ctx = cv.ctx
    c = size / 2.0
    ctx.arc(c, c, c - 1, 0, 2 * math.pi)
    edge = darker(colour, 0.25) if colour != SPLASH["bai"] else (214, 210, 196)
    ctx.set_source(radial(c - c * 0.3, c - c * 0.3, 0.5, c, [(0, lighter(colour, 0.4)), (1, edge)]))
    ctx.fill()
    return cv.image()


def splash_anim():
    images = {}
    arms = []
    for idx, (name, colour) in enumerate(SPLASH.items()):
        images[name + "_blob"] = splash_blob(colour, 300 + idx)
        images[name + "_drop"] = drop(colour, 16)
        r = rng(400 + idx)
        bones = [{"name": "root"}, {"name": "blob", "parent": "root"}]
        slots = [{"name": "blob", "bone": "blob", "image": name + "_blob"}]
        banims = {"blob": {"scale": [{"frame": 0, "x": 0.3, "y": 0.3}, {"frame": 4, "x": 1.1, "y": 1.1},
                                     {"frame": 15, "x": 1.25, "y": 1.25}],
                           "rotate": [{"frame": 0, "angle": 0}, {"frame": 15, "angle": r.uniform(-20, 20)}]}}
        sanims = {"blob": {"opacity": [{"frame": 0, "value": 1}, {"frame": 6, "value": 1}, {"frame": 15, "value": 0}]}}
        for d in range(7):
            bn = "drop%d" % d
            a = d * 2 * math.pi / 7 + r.uniform(-0.3, 0.3)
            dist = r.uniform(34, 52)
            sc = r.uniform(0.5, 1.0)
            bones.append({"name": bn, "parent": "root", "scaleX": sc, "scaleY": sc})
            slots.append({"name": bn, "bone": bn, "image": name + "_drop"})
            banims[bn] = {"translate": [{"frame": 0, "x": 0, "y": 0},
                                        {"frame": 9, "x": _r(dist * math.cos(a)), "y": _r(dist * math.sin(a))},
                                        {"frame": 15, "x": _r(dist * 1.15 * math.cos(a)),
                                         "y": _r(dist * 1.15 * math.sin(a) - 6)}],
                          "scale": [{"frame": 0, "x": 0.4, "y": 0.4}, {"frame": 5, "x": 1, "y": 1},
                                    {"frame": 15, "x": 0.5, "y": 0.5}]}
            sanims[bn] = {"opacity": [{"frame": 0, "value": 1}, {"frame": 8, "value": 1}, {"frame": 15, "value": 0}]}
        arms.append({"name": name, "size": [50, 50], "bones": bones, "slots": slots,
                     "animations": [{"name": name, "duration": 15, "playTimes": 1, "bones": banims,
                                     "slots": sanims}]})
    _write("guozhi", arms, images)


# ---------------------------------------------------------------- the continue screen's juice glass
JS = 1.8  # shown at scale 0.5555555: 1.8 pixels per point


def _glass_path(ctx, s):
    ctx.move_to(20 * s, 10 * s)
    ctx.line_to(120 * s, 10 * s)
    ctx.line_to(108 * s, 176 * s)
    ctx.curve_to(107 * s, 184 * s, 100 * s, 188 * s, 94 * s, 188 * s)
    ctx.line_to(46 * s, 188 * s)
    ctx.curve_to(40 * s, 188 * s, 33 * s, 184 * s, 32 * s, 176 * s)
    ctx.close_path()


def juice_anim():
    s = JS
    gw, gh = int(140 * s), int(198 * s)
    back = Canvas(gw, gh)
    _glass_path(back.ctx, s)
    back.ctx.set_source_rgba(0.85, 0.95, 1.0, 0.35)
    back.ctx.fill()
    front = Canvas(gw, gh)
    ctx = front.ctx
    _glass_path(ctx, s)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.set_line_width(4 * s)
    ctx.stroke()
    ctx.move_to(32 * s, 24 * s)
    ctx.line_to(40 * s, 168 * s)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.set_line_width(7 * s)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    # the juice, drawn full; the animation grows it from the glass bottom
    jw, jh = int(140 * s), int(164 * s)
    juice = Canvas(jw, jh)
    ctx = juice.ctx
    ctx.translate(0, -24 * s)
    ctx.save()
    _glass_path(ctx, s)
    ctx.clip()
    ctx.rectangle(0, 26 * s, jw, 200 * s)
    ctx.set_source(vgrad(24 * s, 188 * s, [(0, (255, 190, 60)), (1, (250, 110, 30))]))
    ctx.fill()
    ctx.rectangle(0, 24 * s, jw, 8 * s)
    ctx.set_source_rgba(1, 0.9, 0.6, 0.9)
    ctx.fill()
    ctx.restore()
    images = {"glass_back": back.image(), "glass_front": front.image(), "juice": juice.image()}
    # straw and an orange slice on the rim
    straw = Canvas(int(40 * s), int(120 * s))
    ctx = straw.ctx
    ctx.move_to(30 * s, 4 * s)
    ctx.line_to(12 * s, 30 * s)
    ctx.line_to(12 * s, 116 * s)
    ctx.set_source_rgba(*rgb((255, 90, 120)))
    ctx.set_line_width(8 * s)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    images["straw"] = straw.image()
    sl = Canvas(int(54 * s), int(54 * s))
    sl.ctx.scale(54 * s / 120.0, 54 * s / 120.0)
    fruits.draw_section(sl.ctx, 5)
    images["orange"] = sl.image()
    images["bubble"] = drop((255, 240, 200), int(10 * s))
    # bones: y up, origin at the glass centre
    bottom = -(188 - 99) * s  # the glass bottom relative to its centre
    bones = [{"name": "root"},
             {"name": "glass", "parent": "root"},
             {"name": "juice", "parent": "root", "x": 0, "y": _r(bottom)},
             {"name": "straw", "parent": "root", "x": _r(26 * s), "y": _r(60 * s), "rotation": 8},
             {"name": "orange", "parent": "root", "x": _r(-44 * s), "y": _r(84 * s)}]
    slots = [{"name": "glass_back", "bone": "glass", "image": "glass_back"},
             {"name": "straw", "bone": "straw", "image": "straw"},
             {"name": "juice", "bone": "juice", "image": "juice", "x": 0, "y": _r(jh / 2.0)}]
    banims = {"juice": {"scale": [{"frame": 0, "x": 1, "y": 0.02}, {"frame": 36, "x": 1, "y": 1},
                                  {"frame": 48, "x": 1, "y": 1}]},
              "straw": {"rotate": [{"frame": 0, "angle": 0}, {"frame": 24, "angle": -4}, {"frame": 48, "angle": 0}]},
              "orange": {"translate": [{"frame": 0, "x": 0, "y": 60 * s}, {"frame": 30, "x": 0, "y": 60 * s},
                                       {"frame": 40, "x": 0, "y": -4 * s}, {"frame": 48, "x": 0, "y": 0}],
                         "rotate": [{"frame": 0, "angle": -30}, {"frame": 40, "angle": 0}]}}
    sanims = {"orange": {"opacity": [{"frame": 0, "value": 0}, {"frame": 30, "value": 0}, {"frame": 34, "value": 1}]},
              "juice": {"opacity": [{"frame": 0, "value": 0}, {"frame": 2, "value": 1}]}}
    r = rng(77)
    for b in range(5):
        bn = "bubble%d" % b
        x = r.uniform(-34, 34) * s
        start = 6 + b * 6
        bones.append({"name": bn, "parent": "root", "x": _r(x), "y": _r(bottom + 10 * s)})
        slots.append({"name": bn, "bone": bn, "image": "bubble"})
        banims[bn] = {"translate": [{"frame": 0, "x": 0, "y": 0}, {"frame": start, "x": 0, "y": 0},
                                    {"frame": start + 14, "x": 0, "y": _r(120 * s)}]}
        sanims[bn] = {"opacity": [{"frame": 0, "value": 0}, {"frame": start, "value": 0.9},
                                  {"frame": start + 14, "value": 0}]}
    slots.append({"name": "glass_front", "bone": "glass", "image": "glass_front"})
    slots.append({"name": "orange", "bone": "orange", "image": "orange"})
    arm = {"name": "Sprite", "size": [gw, gh], "bones": bones, "slots": slots,
           "animations": [{"name": "Sprite", "duration": 48, "playTimes": 1, "bones": banims, "slots": sanims}]}
    _write("juice", [arm], images)


def build():
    os.makedirs(ANIMATION, exist_ok=True)
    logo_anim()
    shop_anim()
    splash_anim()
    juice_anim()
