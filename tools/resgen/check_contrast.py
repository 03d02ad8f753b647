#!/usr/bin/python3
"""Checks that the game's texts stand out from the images drawn behind them.

Usage: check_contrast.py RESOURCES_DIR

Each row below names an image, the part of it a text covers (in design points from the image's
top-left corner, at the design size in resources/manifest.json) and the text's colour. Every pixel
of that part must be opaque and give the text a contrast ratio of at least 4.5 : 1 (relative
luminance as the web's accessibility guidelines define it); the part may hold a thin rim, so the
worst 2 % of its pixels are let off. Prints each problem and exits 1 when there is any.
"""
import json
import math
import os
import sys

from PIL import Image

WHITE = (255, 255, 255)
PANEL_TEXT = (66, 102, 109)
TAP_TO_PLAY = (107, 127, 31)
LIST_ROW = (65, 199, 186)
COUNTER = (229, 210, 176)

# image, (left, top, right, bottom) in points, text colour, what the text is
ROWS = [
    ("main_progress.png", (34, 4, 94, 16), WHITE, "the level caption over the filled bar"),
    ("main_progress_bg.png", (34, 4, 94, 16), WHITE, "the level caption over the empty bar"),
    ("window_profile_text_bg.png", (14, 6, 76, 23), WHITE, "the profile's \"My Code\" and \"Version\" captions"),
    ("window_profile_text_bg.png", (104, 6, 222, 23), PANEL_TEXT, "the profile's code and version"),
    ("main_tap_bg.png", (14, 8, 126, 22), TAP_TO_PLAY, "\"TAP TO PLAY\" on its plate"),
    ("window_list_bg.png", (8, 8, 16, 16), LIST_ROW, "the paged lists' rows (stretched middle)"),
    ("shop_header_bg.png", (19, 15, 125, 39), WHITE, "the shop's \"Nations:\""),
    ("button_bg_blue.png", (30, 10, 84, 30), WHITE, "a dialog's OK or NO title"),
    ("window_bg_top.png", (90, 12, 222, 40), WHITE, "a window's title"),
    ("button_bg_red.png", (30, 10, 84, 30), WHITE, "the leaving prompt's YES title"),
] + [
    (tile, band, WHITE, f"the check-in's {what} on {tile}")
    for tile in ("checkin_past.png", "checkin_now.png", "checkin_future.png")
    for band, what in (((14, 3, 50, 19), "day number"), ((14, 67, 50, 83), "bonus"))
] + [
    ("shop_card_yellow.png", (15, 72, 90, 86), WHITE, "a yellow gift card's price line"),
    ("shop_card_blue.png", (15, 72, 90, 86), WHITE, "a blue gift card's price line"),
    ("shop_diamond_yellow.png", (40, 12, 100, 30), WHITE, "a yellow gift card's cost"),
    ("shop_diamond_blue.png", (40, 12, 100, 30), WHITE, "a blue gift card's cost"),
    ("window_list_bg.png", (8, 8, 16, 16), COUNTER, "an empty paged list's line (stretched middle)"),
] + [
    # The wheel's six amounts, at 0.72 of the disc's radius in the middle of their sectors.
    ("wheel_rotation.png",
     (round(130.5 + 94 * math.cos(math.radians(90 + 60 * i))) - 15, round(130.5 - 94 * math.sin(math.radians(90 + 60 * i))) - 15,
      round(130.5 + 94 * math.cos(math.radians(90 + 60 * i))) + 15, round(130.5 - 94 * math.sin(math.radians(90 + 60 * i))) + 15),
     PANEL_TEXT, f"the wheel's amount of slot {i}")
    for i in range(6)
]
MIN_RATIO = 4.5
LET_OFF = 0.02


def luminance(rgb):
    def channel(c):
        c = c / 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def check(resources):
    manifest = json.load(open(os.path.join(resources, "manifest.json")))
    problems = []
    for name, (left, top, right, bottom), text, what in ROWS:
        path = os.path.join(resources, "texture", name)
        entry = manifest.get("images", {}).get(name, {})
        if not os.path.isfile(path) or "size" not in entry:
            problems.append(f"{name}: missing (behind {what})")
            continue
        image = Image.open(path).convert("RGBA")
        sx = image.width / entry["size"][0]
        sy = image.height / entry["size"][1]
        box = (round(left * sx), round(top * sy), round(right * sx), round(bottom * sy))
        pixels = list(image.crop(box).getdata())
        clear = sum(1 for p in pixels if p[3] < 250)
        ratios = sorted(ratio(p[:3], text) for p in pixels if p[3] >= 250)
        if clear > LET_OFF * len(pixels) or not ratios:
            problems.append(f"{name}: {clear} of {len(pixels)} pixels behind {what} are not opaque")
            continue
        worst = ratios[int(LET_OFF * len(ratios))]
        if worst < MIN_RATIO:
            problems.append(f"{name}: {what} reaches only {worst:.2f} : 1 (at least {MIN_RATIO} : 1 wanted)")
    return problems


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    problems = check(sys.argv[1])
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
