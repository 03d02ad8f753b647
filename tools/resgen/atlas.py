"""Sprite atlas writer: trims frames, packs them on shelves and writes NAME.png + NAME.plist.

Format of the property list: docs/formats/atlas.md. Frames whose flag asks for it are stored turned
90 degrees clockwise (the reader turns them back), which keeps tall blades from wasting sheet height.
"""
import os
from xml.sax.saxutils import escape

from PIL import Image

from common import save_png

PAD = 2  # transparent pixels around every stored frame, against bleeding when filtered


class Frame:
    def __init__(self, name, image, rotate=False):
        self.name = name
        self.image = image.convert("RGBA")
        self.rotate = rotate
        self.orig_w, self.orig_h = self.image.size
        box = self.image.getchannel("A").getbbox() or (0, 0, 1, 1)
        self.trim = box
        self.cropped = self.image.crop(box)
        l, t, r, b = box
        # Trimmed rectangle's centre minus the original's centre, y up.
        self.offset = ((l + r) / 2.0 - self.orig_w / 2.0, -((t + b) / 2.0 - self.orig_h / 2.0))
        self.stored = self.cropped.transpose(Image.Transpose.ROTATE_270) if rotate else self.cropped
        self.x = self.y = 0


def _num(v):
    return str(int(v)) if float(v).is_integer() else ("%.1f" % v)


def pack(frames, width):
    """Shelf packing, tallest first; returns the sheet height."""
    order = sorted(frames, key=lambda f: (-f.stored.size[1], f.name))
    x = y = shelf = 0
    for f in order:
        w, h = f.stored.size[0] + 2 * PAD, f.stored.size[1] + 2 * PAD
        if w > width:
            raise ValueError("frame %s wider than the sheet" % f.name)
        if x + w > width:
            x, y, shelf = 0, y + shelf, 0
        f.x, f.y = x + PAD, y + PAD
        x += w
        shelf = max(shelf, h)
    return y + shelf


def write_atlas(folder, name, frames, width=1024):
    height = pack(frames, width)
    height = (height + 3) // 4 * 4
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for f in frames:
        sheet.alpha_composite(f.stored, (f.x, f.y))
    save_png(sheet, os.path.join(folder, name + ".png"))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>"]
    for f in sorted(frames, key=lambda f: _sort_key(f.name)):
        w, h = f.cropped.size
        lines += ["        <key>%s</key>" % escape(f.name), "        <dict>",
                  "            <key>rect</key>", "            <string>{{%d,%d},{%d,%d}}</string>" % (f.x, f.y, w, h),
                  "            <key>rotated</key>", "            <%s/>" % ("true" if f.rotate else "false"),
                  "            <key>offset</key>",
                  "            <string>{%s,%s}</string>" % (_num(f.offset[0]), _num(f.offset[1])),
                  "            <key>originalSize</key>",
                  "            <string>{%d,%d}</string>" % (f.orig_w, f.orig_h), "        </dict>"]
    lines += ["    </dict>", "    <key>meta</key>", "    <dict>", "        <key>image</key>",
              "        <string>%s.png</string>" % name, "        <key>size</key>",
              "        <string>{%d,%d}</string>" % (width, height), "    </dict>", "</dict>", "</plist>", ""]
    with open(os.path.join(folder, name + ".plist"), "w", encoding="utf-8", newline="\n") as fh:
        fh.write("\n".join(lines))
    return {f.name: f for f in frames}


def _sort_key(name):
    import re
    return [int(p) if p.isdigit() else p for p in re.split(r"(\d+)", name)]
