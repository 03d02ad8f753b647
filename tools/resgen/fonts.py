"""The font mapping: the two font names the game asks for, resolved to free fonts that Debian
installs (fonts-comfortaa, fonts-roboto-unhinted). The font files stay where the packages put them;
only resources/font/fonts.json and the licence note are written.
"""
import json
import os

from common import FONT, ROUNDED_FONT, BLACK_FONT

MAPPING = {
    "Arial Rounded MT Bold.ttf": ROUNDED_FONT,
    "/system/fonts/Roboto-Black.ttf": BLACK_FONT,
    "default": BLACK_FONT,
}

LICENSES = """# Fonts

The game asks for two fonts by name; `fonts.json` maps each name to a free font installed by a Debian
package (`scripts/packages.txt`). The font files are not copied into this repository.

| name the game uses | font file | Debian package | licence |
|---|---|---|---|
| `Arial Rounded MT Bold.ttf` (rounded titles and labels) | `{rounded}` | fonts-comfortaa | SIL Open Font License 1.1, copyright 2008-2017 Johan Aakerlund, Reserved Font Name "Comfortaa" |
| `/system/fonts/Roboto-Black.ttf` (system-font labels), and the default | `{black}` | fonts-roboto-unhinted | Apache License 2.0, copyright 2015 Google Inc. |

The licence texts are in `/usr/share/doc/fonts-comfortaa/copyright` and
`/usr/share/doc/fonts-roboto-unhinted/copyright` (Apache 2.0: `/usr/share/common-licenses/Apache-2.0`).
Words drawn into the images under `resources/texture` use the same two fonts; the licences allow
documents and images made with the fonts to be distributed under any terms.
"""


def build():
    os.makedirs(FONT, exist_ok=True)
    with open(os.path.join(FONT, "fonts.json"), "w", encoding="utf-8", newline="\n") as fh:
        json.dump(MAPPING, fh, indent=2)
        fh.write("\n")
    with open(os.path.join(FONT, "LICENSES.md"), "w", encoding="utf-8", newline="\n") as fh:
        fh.write(LICENSES.format(rounded=ROUNDED_FONT, black=BLACK_FONT))
