"""Writes resources/manifest.json: every resource name the screens use, grouped.

- images: texture file name -> {"size": design size in points, "usedBy": features, "pixels": image size,
  "note": how the screen sizes it, when that matters, "nineSlice": [left, top, right, bottom] cap
  insets in points for nine-slice images}
- atlases: plist path -> {"image": PNG path, "frames": every frame name}
- sounds, fonts (name the game asks for -> font file), animations (skeleton file -> atlas file and
  armature -> animation names), data (game-data and configuration files in res/).

The names come from the game's own lists below, not from the generated files, so
check_manifest.py can tell when a generator and the game disagree.
"""
import json
import os
import re

from PIL import Image

import fonts
import ui
from common import RES, TEXTURE

SOUNDS = (["great.mp3", "amazing.mp3", "unbelievable.mp3", "diamond.mp3", "coin.mp3", "levelup.mp3", "throw.mp3",
           "miss.mp3", "weapon_change.mp3", "weapon_unlock.mp3"] + ["splatter_%d.mp3" % i for i in range(6)])

FRUIT_FRAMES = [f % k for k in range(8) for f in ("f%d.png", "f%d_l.png", "f%d_r.png", "f%d_s.png")]
WEAPON_FRAMES = ["%d.png" % i for i in range(32)]

ANIMATIONS = {
    "LOGO_ske.json": {"atlas": "LOGO_tex.json", "usedBy": ["home: title logo"],
                      "armatures": {"Armature": ["newAnimation"]}},
    "shangdiananniu_ske.json": {"atlas": "shangdiananniu_tex.json", "usedBy": ["home: shop button light sweep"],
                                "armatures": {"liuguang": ["liuguang"]}},
    "guozhi_ske.json": {"atlas": "guozhi_tex.json", "usedBy": ["game: juice splashes by fruit colour"],
                        "armatures": {n: [n] for n in ("hong", "huang", "lv", "zi", "bai")}},
    "juice_ske.json": {"atlas": "juice_tex.json", "usedBy": ["continue screen: juice glass"],
                       "armatures": {"Sprite": ["Sprite"]}},
}

DATA = {
    "game_style.json": {"usedBy": ["fruit layouts"]},
    "game_rotation.json": {"usedBy": ["dish motion"]},
    "client_config.json": {"usedBy": ["server addresses and client settings"]},
}


def manifest():
    images = {}
    for e in ui.IMAGES:
        with Image.open(os.path.join(TEXTURE, e["name"])) as im:
            px = list(im.size)
        item = {"size": e["size"], "usedBy": e["usedBy"], "pixels": px}
        if e["note"]:
            item["note"] = e["note"]
        item.update(e["extra"])
        images[e["name"]] = item
    return {
        "searchPaths": ["texture", "animation", "font", "res", "audio"],
        "images": dict(sorted(images.items())),
        "atlases": {
            "packer/fruits.plist": {"image": "packer/fruits.png", "usedBy": ["fruit on the dish", "cut halves",
                                                                           "slices on the side plate"],
                                    "frames": FRUIT_FRAMES},
            "packer/weapons.plist": {"image": "packer/weapons.png", "usedBy": ["weapons in play", "armory"],
                                     "frames": WEAPON_FRAMES},
        },
        "sounds": SOUNDS,
        "fonts": {"mapping": "fonts.json", "names": {k: v for k, v in fonts.MAPPING.items()}},
        "animations": ANIMATIONS,
        "data": DATA,
    }


def build():
    text = json.dumps(manifest(), indent=1)
    # keep short lists (sizes, feature words, animation names) on one line
    text = re.sub(r"\[\s*([^\[\]{}]*?)\s*\]", lambda m: "[" + re.sub(r"\s*\n\s*", " ", m.group(1)) + "]", text)
    with open(os.path.join(RES, "manifest.json"), "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text + "\n")
