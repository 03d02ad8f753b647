"""Renders frames of a skeletal animation file pair with PIL, for the contact sheets and for checking
the generated animations by eye. Follows docs/formats/skeleton.md: y up, clockwise degrees, keys
linear, translate and rotate add to the rest pose, scale multiplies it.
"""
import json
import math
import os

from PIL import Image


def _key(keys, frame, fields, default):
    if not keys:
        return default
    if frame <= keys[0]["frame"]:
        return tuple(keys[0].get(f, d) for f, d in zip(fields, default))
    for a, b in zip(keys, keys[1:]):
        if a["frame"] <= frame <= b["frame"]:
            span = b["frame"] - a["frame"]
            t = 0.0 if span == 0 else (frame - a["frame"]) / float(span)
            return tuple(a.get(f, d) + (b.get(f, d) - a.get(f, d)) * t for f, d in zip(fields, default))
    return tuple(keys[-1].get(f, d) for f, d in zip(fields, default))


def _mat(x, y, rot, sx, sy):
    # y-up world, rotation positive clockwise
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    return (c * sx, s * sy, x, -s * sx, c * sy, y)


def _mul(a, b):
    return (a[0] * b[0] + a[1] * b[3], a[0] * b[1] + a[1] * b[4], a[0] * b[2] + a[1] * b[5] + a[2],
            a[3] * b[0] + a[4] * b[3], a[3] * b[1] + a[4] * b[4], a[3] * b[2] + a[4] * b[5] + a[5])


def load(folder, name):
    with open(os.path.join(folder, name + "_ske.json"), encoding="utf-8") as fh:
        ske = json.load(fh)
    with open(os.path.join(folder, name + "_tex.json"), encoding="utf-8") as fh:
        tex = json.load(fh)
    sheet = Image.open(os.path.join(folder, tex["imagePath"])).convert("RGBA")
    subs = {t["name"]: sheet.crop((t["x"], t["y"], t["x"] + t["width"], t["y"] + t["height"]))
            for t in tex["subTextures"]}
    return ske, subs


def render(ske, subs, armature, animation, frame, size, scale=1.0):
    """One frame as a size[0] x size[1] image with the armature origin at the centre."""
    arm = next(a for a in ske["armatures"] if a["name"] == armature)
    anim = next((a for a in arm["animations"] if a["name"] == animation), None) if animation else None
    world = {}
    for b in arm["bones"]:
        ba = (anim or {}).get("bones", {}).get(b["name"], {})
        tx, ty = _key(ba.get("translate"), frame, ("x", "y"), (0.0, 0.0))
        (rot,) = _key(ba.get("rotate"), frame, ("angle",), (0.0,))
        sx, sy = _key(ba.get("scale"), frame, ("x", "y"), (1.0, 1.0))
        local = _mat(b.get("x", 0) + tx, b.get("y", 0) + ty, b.get("rotation", 0) + rot,
                     b.get("scaleX", 1) * sx, b.get("scaleY", 1) * sy)
        parent = world.get(b.get("parent"))
        world[b["name"]] = _mul(parent, local) if parent else local
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    view = (scale, 0, size[0] / 2.0, 0, -scale, size[1] / 2.0)  # world y up -> image y down
    for sl in arm["slots"]:
        sa = (anim or {}).get("slots", {}).get(sl["name"], {})
        (op,) = _key(sa.get("opacity"), frame, ("value",), (1.0,))
        op *= sl.get("opacity", 1)
        if op <= 0.002:
            continue
        img = subs[sl["image"]]
        w, h = img.size
        # image pixel (u, v) -> slot space (u - w/2 + x, h/2 - v + y)
        place = (1, 0, sl.get("x", 0) - w / 2.0, 0, -1, sl.get("y", 0) + h / 2.0)
        m = _mul(view, _mul(world[sl["bone"]], place))
        det = m[0] * m[4] - m[1] * m[3]
        if abs(det) < 1e-9:
            continue
        inv = (m[4] / det, -m[1] / det, (m[1] * m[5] - m[4] * m[2]) / det,
               -m[3] / det, m[0] / det, (m[3] * m[2] - m[0] * m[5]) / det)
        layer = img.transform(size, Image.Transform.AFFINE, inv, resample=Image.Resampling.BILINEAR)
        if op < 1:
            layer.putalpha(layer.getchannel("A").point(lambda v: int(v * op)))
        out.alpha_composite(layer)
    return out
