"""Contact sheets: every screen image at its design size (1 point = 1 sheet pixel) with its name,
every atlas frame at the size play shows it, and a strip of frames from each animation.

Written to docs/contact_sheet_ui_N.png (several pages), docs/contact_sheet_atlases.png and
docs/contact_sheet_animations.png.
"""
import glob
import os

from PIL import Image, ImageDraw

import skeleton_preview
from common import ROOT, ANIMATION, TEXTURE, font

DOCS = os.path.join(ROOT, "docs")
WIDTH = 1400
LABEL = 13


def _checker(w, h, a=(206, 212, 214), b=(226, 230, 232), step=8):
    img = Image.new("RGBA", (w, h), a + (255,))
    d = ImageDraw.Draw(img)
    for y in range(0, h, step):
        for x in range((y // step) % 2 * step, w, step * 2):
            d.rectangle((x, y, x + step - 1, y + step - 1), fill=b + (255,))
    return img


def _layout(items, top):
    f = font(LABEL)
    pad, x, y, row_h = 14, 14, top, 0
    places = []
    for cap, im in items:
        tw = int(f.getlength(cap))
        cw = max(im.size[0], tw) + pad
        ch = im.size[1] + LABEL + 10
        if x + cw > WIDTH and x > pad:
            x, y, row_h = pad, y + row_h + pad, 0
        places.append((cap, im, x, y))
        x += cw + pad
        row_h = max(row_h, ch)
    return places, y + row_h + pad


def _flow(title, items, path, bg=None, max_height=None):
    """items: [(caption, image)] laid out left to right in rows; with max_height, split over several
    sheets named path_1.png, path_2.png, ...; returns the files written."""
    pages = [items]
    if max_height:
        pages, page = [], []
        for it in items:
            if page and _layout(page + [it], 50)[1] > max_height:
                pages.append(page)
                page = []
            page.append(it)
        pages.append(page)
    written = []
    for n, page in enumerate(pages, 1):
        places, height = _layout(page, 50)
        sheet = Image.new("RGBA", (WIDTH, height), (248, 248, 246, 255))
        d = ImageDraw.Draw(sheet)
        head = title if len(pages) == 1 else "%s (%d of %d)" % (title, n, len(pages))
        d.text((14, 12), head, font=font(22), fill=(66, 102, 109, 255))
        f = font(LABEL)
        for cap, im, x, y in places:
            ground = bg(im.size) if bg else _checker(*im.size)
            sheet.alpha_composite(ground, (x, y))
            sheet.alpha_composite(im, (x, y))
            d.text((x, y + im.size[1] + 3), cap, font=f, fill=(40, 50, 56, 255))
        out = path if len(pages) == 1 else path.replace(".png", "_%d.png" % n)
        sheet.convert("RGB").save(out, "PNG", optimize=True)
        written.append(out)
    return written


def _dark(size):
    return Image.new("RGBA", size, (46, 50, 58, 255))


def _design(im, size):
    w, h = max(1, int(round(size[0]))), max(1, int(round(size[1])))
    return im.resize((w, h), Image.Resampling.LANCZOS)


def ui_sheet():
    import ui
    items = []
    for e in ui.IMAGES:
        im = Image.open(os.path.join(TEXTURE, e["name"])).convert("RGBA")
        w, h = e["size"]
        items.append(("%s %gx%g" % (e["name"], w, h), _design(im, (w, h))))
    _flow("Screen images at design size (1 point = 1 pixel)", items, os.path.join(DOCS, "contact_sheet_ui.png"),
          bg=lambda s: _checker(*s, a=(120, 128, 134), b=(140, 148, 154)), max_height=1900)


def _fit(im, box):
    k = min(box[0] / im.size[0], box[1] / im.size[1])
    return _design(im, (im.size[0] * k, im.size[1] * k))


def atlas_sheet():
    import fruits
    import weapons
    items = []
    for name, im, _ in fruits.frames():
        box = (40, 15) if name.endswith("_s.png") else (50, 50)
        items.append((name, _fit(im, (box[0] * 2, box[1] * 2))))
    for name, im, rot in weapons.frames():
        items.append((name + (" (long)" if rot else ""), _fit(im, (186, 186))))
    _flow("Atlas frames: fruit fitted into 50 x 50 (slices 40 x 15) and weapons into 93 x 93, drawn at 2x",
          items, os.path.join(DOCS, "contact_sheet_atlases.png"), bg=_dark)


SHOTS = [("LOGO", "Armature", "newAnimation", 1 / 3.0, (280, 190), [0, 15, 30, 45]),
         ("shangdiananniu", "liuguang", "liuguang", 2 / 3.0, (70, 70), [0, 8, 12, 16, 20, 27]),
         ("guozhi", "hong", "hong", 1.0, (130, 130), [0, 3, 6, 10, 14]),
         ("guozhi", "huang", "huang", 1.0, (130, 130), [0, 3, 6, 10, 14]),
         ("guozhi", "lv", "lv", 1.0, (130, 130), [0, 3, 6, 10, 14]),
         ("guozhi", "zi", "zi", 1.0, (130, 130), [0, 3, 6, 10, 14]),
         ("guozhi", "bai", "bai", 1.0, (130, 130), [0, 3, 6, 10, 14]),
         ("juice", "Sprite", "Sprite", 0.5555555, (180, 230), [0, 12, 24, 36, 47])]


def animation_sheet():
    items = []
    for name, arm, anim, scale, size, frames in SHOTS:
        ske, subs = skeleton_preview.load(ANIMATION, name)
        for f in frames:
            items.append(("%s/%s f%d" % (name, arm, f), skeleton_preview.render(ske, subs, arm, anim, f, size, scale)))
    _flow("Animations at their on-screen scale, frame numbers at 30 per second", items,
          os.path.join(DOCS, "contact_sheet_animations.png"), bg=_dark)


def build():
    os.makedirs(DOCS, exist_ok=True)
    for old in glob.glob(os.path.join(DOCS, "contact_sheet_ui*.png")):
        os.remove(old)  # the page count may have changed
    ui_sheet()
    atlas_sheet()
    animation_sheet()
