#!/usr/bin/python3
"""Verifies the packaged resources against resources/manifest.json.

Usage: check_manifest.py RESOURCES_DIR

Checks that every manifest entry exists through the search paths, every PNG decodes at (at least)
twice its design size, every atlas frame lies inside its sheet and its untrimmed size, every
animation has the armatures and animations the game plays and refers only to bones, slots and
sub-textures that exist, every mp3 is a whole MPEG audio stream, short and unlike the others, the font mapping names every font
the game asks for and points at installed files, and the game-data files are JSON. Prints each
problem and exits 1 when there is any.
"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

from PIL import Image

problems = []


def fail(msg):
    problems.append(msg)


class Resources:
    def __init__(self, root, manifest):
        self.root = root
        self.search = manifest.get("searchPaths", ["texture", "animation", "font", "res", "audio"])

    def find(self, name):
        """The first <search path>/<name> that exists, as the engine resolves names; None if none."""
        for folder in self.search:
            p = os.path.join(self.root, folder, name)
            if os.path.isfile(p):
                return p
        return None


def load_png(path, what):
    try:
        with Image.open(path) as im:
            if im.format != "PNG":
                fail("%s: %s is not a PNG" % (what, path))
                return None
            im.load()
            return im.convert("RGBA")
    except Exception as e:  # any decoding failure is a finding, not a crash
        fail("%s: cannot decode %s (%s)" % (what, path, e))
        return None


def check_images(res, images):
    for name, info in images.items():
        path = res.find(name)
        if not path:
            fail("image %s: not found" % name)
            continue
        im = load_png(path, "image " + name)
        if im is None:
            continue
        w, h = info.get("size", [0, 0])
        if im.size[0] < int(2 * w) or im.size[1] < int(2 * h):
            fail("image %s: %dx%d pixels, less than twice its design size %gx%g" % (name, im.size[0], im.size[1], w, h))
        if "pixels" in info and list(im.size) != list(info["pixels"]):
            fail("image %s: manifest says %s pixels, file has %s" % (name, info["pixels"], list(im.size)))
        if im.getchannel("A").getbbox() is None:
            fail("image %s: fully transparent" % name)


def _plist_dict(elem):
    """A <dict> element as a Python dict of raw elements."""
    out, key = {}, None
    for child in elem:
        if child.tag == "key":
            key = child.text
        elif key is not None:
            out[key] = child
            key = None
    return out


def _nums(text, count):
    vals = re.findall(r"-?[0-9]+(?:\.[0-9]+)?", text or "")
    return [float(v) for v in vals] if len(vals) == count else None


def check_atlases(res, atlases):
    for plist_name, info in atlases.items():
        path = res.find(plist_name)
        if not path:
            fail("atlas %s: not found" % plist_name)
            continue
        try:
            root = ET.parse(path).getroot()
            top = _plist_dict(root.find("dict"))
        except Exception as e:
            fail("atlas %s: not a property list (%s)" % (plist_name, e))
            continue
        if "frames" not in top:
            fail("atlas %s: no frames dictionary" % plist_name)
            continue
        meta = _plist_dict(top["meta"]) if "meta" in top else {}
        image_name = meta["image"].text if "image" in meta else None
        sheet = None
        if not image_name:
            fail("atlas %s: no meta image" % plist_name)
        else:
            image_path = os.path.join(os.path.dirname(path), image_name)
            if not os.path.isfile(image_path):
                fail("atlas %s: image %s not found beside the plist" % (plist_name, image_name))
            else:
                sheet = load_png(image_path, "atlas " + plist_name)
        frames = _plist_dict(top["frames"])
        for want in info.get("frames", []):
            if want not in frames:
                fail("atlas %s: frame %s missing" % (plist_name, want))
        for fname, elem in frames.items():
            d = _plist_dict(elem)
            rect = _nums(d["rect"].text, 4) if "rect" in d else None
            orig = _nums(d["originalSize"].text, 2) if "originalSize" in d else None
            off = _nums(d["offset"].text, 2) if "offset" in d else [0.0, 0.0]
            if rect is None or orig is None or off is None:
                fail("atlas %s: frame %s has a malformed rect, offset or originalSize" % (plist_name, fname))
                continue
            rotated = "rotated" in d and d["rotated"].tag == "true"
            x, y, w, h = rect
            sw, sh = (h, w) if rotated else (w, h)
            if sheet is not None and (x < 0 or y < 0 or x + sw > sheet.size[0] or y + sh > sheet.size[1]):
                fail("atlas %s: frame %s lies outside its %dx%d image" % (plist_name, fname, sheet.size[0], sheet.size[1]))
            if w <= 0 or h <= 0 or w > orig[0] or h > orig[1]:
                fail("atlas %s: frame %s is larger than its original size" % (plist_name, fname))
            if abs(off[0]) > (orig[0] - w) / 2.0 + 0.5 or abs(off[1]) > (orig[1] - h) / 2.0 + 0.5:
                fail("atlas %s: frame %s offset puts it outside its original size" % (plist_name, fname))


# MPEG audio frame headers: bit rates (kbit/s) by version group and layer, sample rates by version.
_BITRATES = {
    (1, 1): [0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448],
    (1, 2): [0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384],
    (1, 3): [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
    (2, 1): [0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256],
    (2, 2): [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160],
}
_BITRATES[(2, 3)] = _BITRATES[(2, 2)]
_RATES = {3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000]}

SOUND_LONGEST = 2.0  # seconds; the effects are short


def mp3_seconds(data):
    """Walks the MPEG audio frames of a whole file (after an ID3v2 tag, before an ID3v1 tag) and
    returns the playing time in seconds, or raises ValueError naming the first fault."""
    pos = 0
    if data[:3] == b"ID3" and len(data) >= 10:
        pos = 10 + ((data[6] & 0x7F) << 21 | (data[7] & 0x7F) << 14 | (data[8] & 0x7F) << 7 | (data[9] & 0x7F))
    end = len(data) - 128 if len(data) >= 128 and data[-128:-125] == b"TAG" else len(data)
    seconds, frames = 0.0, 0
    while pos < end:
        if end - pos < 4 or data[pos] != 0xFF or (data[pos + 1] & 0xE0) != 0xE0:
            raise ValueError("no frame header at byte %d" % pos)
        version = (data[pos + 1] >> 3) & 3  # 3 = MPEG-1, 2 = MPEG-2, 0 = MPEG-2.5
        layer = 4 - ((data[pos + 1] >> 1) & 3)
        rate_index = (data[pos + 2] >> 2) & 3
        bitrate_index = data[pos + 2] >> 4
        if version == 1 or layer == 4 or rate_index == 3 or bitrate_index in (0, 15):
            raise ValueError("invalid frame header at byte %d" % pos)
        rate = _RATES[version][rate_index]
        bitrate = _BITRATES[(1 if version == 3 else 2, layer)][bitrate_index] * 1000
        padding = (data[pos + 2] >> 1) & 1
        if layer == 1:
            length, samples = (12 * bitrate // rate + padding) * 4, 384
        elif layer == 3 and version != 3:
            length, samples = 72 * bitrate // rate + padding, 576
        else:
            length, samples = 144 * bitrate // rate + padding, 1152
        if pos + length > end:
            raise ValueError("frame at byte %d cut short" % pos)
        pos += length
        frames += 1
        seconds += samples / rate
    if frames == 0:
        raise ValueError("no audio frames")
    return seconds


def check_sounds(res, sounds):
    seen = {}
    for name in sounds:
        path = res.find(name)
        if not path:
            fail("sound %s: not found" % name)
            continue
        with open(path, "rb") as fh:
            data = fh.read()
        try:
            seconds = mp3_seconds(data)
        except ValueError as e:
            fail("sound %s: not a whole MPEG audio stream (%s)" % (name, e))
            continue
        if seconds > SOUND_LONGEST:
            fail("sound %s: %.2f s long, effects stay under %.1f s" % (name, seconds, SOUND_LONGEST))
        if data in seen:
            fail("sound %s: the same file as %s" % (name, seen[data]))
        seen.setdefault(data, name)


def check_fonts(res, fonts):
    mapping_name = fonts.get("mapping", "fonts.json")
    path = res.find(mapping_name)
    if not path:
        fail("fonts: %s not found" % mapping_name)
        return
    try:
        with open(path, encoding="utf-8") as fh:
            mapping = json.load(fh)
    except Exception as e:
        fail("fonts: %s is not JSON (%s)" % (mapping_name, e))
        return
    for name in list(fonts.get("names", {})) + ["default"]:
        target = mapping.get(name)
        if not isinstance(target, str) or not target:
            fail("fonts: no mapping for %s" % name)
        elif not os.path.isfile(target):
            fail("fonts: %s maps to %s, which is not installed" % (name, target))


def _keys_ok(keys, duration, where):
    frames = [k.get("frame") for k in keys]
    if any(not isinstance(f, (int, float)) for f in frames):
        fail("%s: keyframe without a frame number" % where)
        return
    if frames != sorted(frames) or frames[0] < 0 or frames[-1] > duration:
        fail("%s: keyframes out of order or outside 0..%s" % (where, duration))


def check_animations(res, animations):
    for ske_name, info in animations.items():
        path = res.find(ske_name)
        atlas_path = res.find(info.get("atlas", ""))
        if not path or not atlas_path:
            fail("animation %s: skeleton or atlas file not found" % ske_name)
            continue
        try:
            with open(path, encoding="utf-8") as fh:
                ske = json.load(fh)
            with open(atlas_path, encoding="utf-8") as fh:
                tex = json.load(fh)
        except Exception as e:
            fail("animation %s: not JSON (%s)" % (ske_name, e))
            continue
        image_path = os.path.join(os.path.dirname(atlas_path), tex.get("imagePath", ""))
        sheet = load_png(image_path, "animation " + ske_name) if os.path.isfile(image_path) else None
        if sheet is None:
            fail("animation %s: atlas image %s missing" % (ske_name, tex.get("imagePath")))
        subs = {}
        for t in tex.get("subTextures", []):
            subs[t.get("name")] = t
            x, y, w, h = (t.get(k) for k in ("x", "y", "width", "height"))
            if not all(isinstance(v, (int, float)) for v in (x, y, w, h)):
                fail("animation %s: sub-texture %s without a full rectangle" % (ske_name, t.get("name")))
            elif sheet is not None and (x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > sheet.size[0] or
                                        y + h > sheet.size[1]):
                fail("animation %s: sub-texture %s lies outside its image" % (ske_name, t.get("name")))
        armatures = {a.get("name"): a for a in ske.get("armatures", [])}
        for arm_name, anim_names in info.get("armatures", {}).items():
            if arm_name not in armatures:
                fail("animation %s: armature %s missing" % (ske_name, arm_name))
                continue
            arm = armatures[arm_name]
            where = "animation %s/%s" % (ske_name, arm_name)
            bones = set()
            for b in arm.get("bones", []):
                if b.get("parent") is not None and b["parent"] not in bones:
                    fail("%s: bone %s listed before its parent %s" % (where, b.get("name"), b["parent"]))
                bones.add(b.get("name"))
            slots = set()
            for s in arm.get("slots", []):
                slots.add(s.get("name"))
                if s.get("bone") not in bones:
                    fail("%s: slot %s on unknown bone %s" % (where, s.get("name"), s.get("bone")))
                if s.get("image") not in subs:
                    fail("%s: slot %s shows unknown sub-texture %s" % (where, s.get("name"), s.get("image")))
            anims = {a.get("name"): a for a in arm.get("animations", [])}
            for an in anim_names:
                if an not in anims:
                    fail("%s: animation %s missing" % (where, an))
            for an, a in anims.items():
                dur = a.get("duration", 0)
                for bn, tracks in a.get("bones", {}).items():
                    if bn not in bones:
                        fail("%s/%s: keys for unknown bone %s" % (where, an, bn))
                    for track, keys in tracks.items():
                        _keys_ok(keys, dur, "%s/%s bone %s %s" % (where, an, bn, track))
                for sn, tracks in a.get("slots", {}).items():
                    if sn not in slots:
                        fail("%s/%s: keys for unknown slot %s" % (where, an, sn))
                    for track, keys in tracks.items():
                        _keys_ok(keys, dur, "%s/%s slot %s %s" % (where, an, sn, track))


def check_data(res, data):
    for name in data:
        path = res.find(name)
        if not path:
            fail("data %s: not found" % name)
            continue
        try:
            with open(path, encoding="utf-8") as fh:
                json.load(fh)
        except Exception as e:
            fail("data %s: not JSON (%s)" % (name, e))


def main(argv):
    if len(argv) != 1:
        print(__doc__.strip().splitlines()[2])
        return 2
    root = argv[0]
    try:
        with open(os.path.join(root, "manifest.json"), encoding="utf-8") as fh:
            manifest = json.load(fh)
    except Exception as e:
        print("manifest: cannot read %s (%s)" % (os.path.join(root, "manifest.json"), e))
        return 1
    res = Resources(root, manifest)
    check_images(res, manifest.get("images", {}))
    check_atlases(res, manifest.get("atlases", {}))
    check_sounds(res, manifest.get("sounds", []))
    check_fonts(res, manifest.get("fonts", {}))
    check_animations(res, manifest.get("animations", {}))
    check_data(res, manifest.get("data", {}))
    for p in problems:
        print(p)
    counts = (len(manifest.get("images", {})), sum(len(a.get("frames", [])) for a in manifest.get("atlases", {}).values()),
              len(manifest.get("sounds", [])), len(manifest.get("animations", {})))
    print("%d problem(s); checked %d images, %d atlas frames, %d sounds, %d animation files" % ((len(problems),) + counts))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
