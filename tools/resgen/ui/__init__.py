"""Every screen image of the game, written flat into resources/texture/ by its exact name.

Each image is registered with its design size in points (the size the screens give it), what uses
it, and a drawing function that works in points on a canvas of `scale` pixels per point (2 unless
noted). The manifest and the contact sheets read the same registry.

One module per screen family, as the gallery's are; they register in the order imported here, which
is the order of the contact sheet.
"""
import os

from PIL import Image

from common import TEXTURE, save_png

from .registry import IMAGES, Pic
from . import (shell, game, currency, outcome, armory, wheel, checkin, shop, kit, invite, offerwall,  # noqa: F401
               prompts, account)


def render(entry):
    w, h = entry["size"]
    p = Pic(w, h, entry["scale"])
    out = entry["draw"](p)
    return out if isinstance(out, Image.Image) else p.done()


def build():
    os.makedirs(TEXTURE, exist_ok=True)
    names = set()
    for e in IMAGES:
        assert e["name"] not in names, e["name"]
        names.add(e["name"])
        save_png(render(e), os.path.join(TEXTURE, e["name"]))
