"""Writes the two sprite atlases: texture/packer/fruits and texture/packer/weapons."""
import os

import fruits
import weapons
from atlas import Frame, write_atlas
from common import TEXTURE

PACKER = os.path.join(TEXTURE, "packer")


def build():
    fr = [Frame(n, img, rot) for n, img, rot in fruits.frames()]
    wp = [Frame(n, img, rot) for n, img, rot in weapons.frames()]
    write_atlas(PACKER, "fruits", fr, width=512)
    write_atlas(PACKER, "weapons", wp, width=1024)
    return {"fruits": fr, "weapons": wp}
