#!/usr/bin/python3
"""Draws the web page's icons (the home-screen icon of an installed page, the tab's icon) from the
game's logo: the logo on the loading screen's teal, in a rounded square, at 192, 512 and 32 pixels.

    tools/web/make_icons.py   (Debian's python3, with python3-pil) writes host/web/shell/icon-192.png, icon-512.png, favicon.png
"""
import os

from PIL import Image, ImageDraw

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TEAL = (11, 59, 58, 255)


def icon(logo, size, rounded=True):
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    mask = Image.new("L", (size, size), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, size - 1, size - 1), radius=size // 5 if rounded else 0, fill=255)
    out.paste(Image.new("RGBA", (size, size), TEAL), (0, 0), mask)
    # The logo in the middle 80 % (the part an installed icon keeps when the system masks it).
    scale = 0.8 * size / max(logo.size)
    art = logo.resize((max(1, round(logo.width * scale)), max(1, round(logo.height * scale))), Image.LANCZOS)
    out.alpha_composite(art, ((size - art.width) // 2, (size - art.height) // 2))
    return out


def main():
    logo = Image.open(os.path.join(ROOT, "resources", "texture", "logo.png")).convert("RGBA")
    shell = os.path.join(ROOT, "host", "web", "shell")
    icon(logo, 192).save(os.path.join(shell, "icon-192.png"), optimize=True)
    icon(logo, 512, rounded=False).save(os.path.join(shell, "icon-512.png"), optimize=True)
    icon(logo, 32).save(os.path.join(shell, "favicon.png"), optimize=True)


if __name__ == "__main__":
    main()
