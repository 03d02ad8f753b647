#!/usr/bin/python3
"""Rebuilds every packaged resource: python3 tools/resgen/main.py [group ...]

Groups: atlases, ui, animations, sounds, fonts, manifest, sheet (default: all, in that order).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

GROUPS = ["atlases", "ui", "animations", "sounds", "fonts", "manifest", "sheet"]


def run(group):
    if group == "atlases":
        import atlases
        atlases.build()
    elif group == "ui":
        import ui
        ui.build()
    elif group == "animations":
        import animations
        animations.build()
    elif group == "sounds":
        import sounds
        sounds.build()
    elif group == "fonts":
        import fonts
        fonts.build()
    elif group == "manifest":
        import manifest
        manifest.build()
    elif group == "sheet":
        import contact_sheet
        contact_sheet.build()
    else:
        raise SystemExit("unknown group %r (known: %s)" % (group, ", ".join(GROUPS)))


def main(argv):
    groups = argv or GROUPS
    for g in groups:
        print("resgen: %s" % g, flush=True)
        run(g)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
