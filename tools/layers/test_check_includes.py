#!/usr/bin/env python3
"""The include checker against small fixture trees: it passes a tree whose includes follow the table
and fails each kind of wrong-way include planted in it."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_includes.py")

TABLE = textwrap.dedent(
    """\
    # a fixture table
    check\tsrc lib
    root\tlib/include
    spelling\tmodel\tsrc/1_model
    spelling\tmodal\tsrc/2_modal
    spelling\tkit\tsrc/3_kit
    spelling\tapp\tsrc/4_app
    extern\tsdl\tSDL
    layer\tlib_base\tlib/src/base lib/include/lib/base\t-
    layer\tlib_video\tlib/src/video lib/include/lib/video\tlib_base sdl
    layer\tgame_model\tsrc/1_model\tlib_base
    layer\tgame_modal\tsrc/2_modal\tlib_base
    layer\tgame_kit\tsrc/3_kit\tgame_model game_modal
    layer\tgame_app\tsrc/4_app\tgame_kit lib_video
    """
)

CLEAN = {
    "lib/include/lib/base/Ref.h": "#pragma once\n#include <vector>\n",
    "lib/include/lib/video/Screen.h": '#pragma once\n#include "lib/base/Ref.h"\n',
    "lib/src/video/Screen.cpp": '#include "lib/video/Screen.h"\n#include <SDL.h>\n#include "Local.h"\n',
    "lib/src/video/Local.h": "#pragma once\n",
    "src/1_model/Player.h": '#pragma once\n#include <lib/base/Ref.h>\n#include <string>\n',
    "src/2_modal/Mask.h": '#pragma once\n#include "lib/base/Ref.h"\n',
    "src/3_kit/Button.h": '#pragma once\n#include "model/Player.h"\n#include "modal/Mask.h"\n',
    "src/4_app/Main.cpp": '#include "kit/Button.h"\n#include "lib/video/Screen.h"\n#include <model/Player.h>\n',
}


class CheckIncludesTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        self.write("layers.tsv", TABLE)
        for path, text in CLEAN.items():
            self.write(path, text)

    def tearDown(self):
        self.dir.cleanup()

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)

    def run_checker(self):
        result = subprocess.run(
            [sys.executable, CHECKER, "--root", self.root, "--table", os.path.join(self.root, "layers.tsv")],
            capture_output=True,
            text=True,
        )
        return result.returncode, result.stdout + result.stderr

    def test_clean_tree_passes(self):
        code, out = self.run_checker()
        self.assertEqual(code, 0, out)
        self.assertIn("8 files", out)

    def test_new_sub_folder_joins_its_parent_layer(self):
        self.write("src/3_kit/currency/Coins.h", '#include "kit/Button.h"\n#include "../Button.h"\n')
        code, out = self.run_checker()
        self.assertEqual(code, 0, out)

    def test_wrong_way_includes_fail(self):
        cases = [
            ("upward", "src/1_model/Bad.cpp", '#include "kit/Button.h"\n', "game_model may not include game_kit"),
            ("angle upward", "src/1_model/Bad.cpp", "#include <app/Main.cpp>\n", "game_model may not include game_app"),
            ("sideways", "src/2_modal/Bad.cpp", '#include "model/Player.h"\n', "game_modal may not include game_model"),
            ("relative", "src/1_model/Bad.cpp", '#include "../3_kit/Button.h"\n', "game_model may not include game_kit"),
            ("into the library", "lib/src/base/Bad.cpp", '#include "lib/video/Screen.h"\n',
             "lib_base may not include lib_video"),
            ("outside library", "src/3_kit/Bad.cpp", "#include <SDL_image.h>\n", "game_kit may not include sdl"),
            ("outside library not inherited", "src/4_app/Bad.cpp", "#include <SDL.h>\n", "game_app may not include sdl"),
            ("missing header", "src/3_kit/Bad.cpp", '#include "kit/Nothing.h"\n', "no such header"),
            ("numbered folder is no spelling", "src/4_app/Bad.cpp", '#include "3_kit/Button.h"\n', "no such header"),
            ("folder of no layer", "src/extra/Bad.cpp", "#include <vector>\n", "belongs to no layer"),
        ]
        for what, path, text, expected in cases:
            with self.subTest(what):
                self.write(path, "// planted\n" + text)
                code, out = self.run_checker()
                os.remove(os.path.join(self.root, path))
                self.assertEqual(code, 1, out)
                self.assertIn(path if what == "folder of no layer" else f"{path}:2: ", out)
                self.assertIn(expected, out)
        code, out = self.run_checker()
        self.assertEqual(code, 0, out)

    def test_table_with_a_cycle_or_an_unknown_name_is_refused(self):
        cycle = TABLE.replace("layer\tgame_model\tsrc/1_model\tlib_base", "layer\tgame_model\tsrc/1_model\tgame_app")
        unknown = TABLE + "layer\tgame_more\tsrc/more\tno_such\n"
        for what, table, expected in (("cycle", cycle, "cycle"), ("unknown", unknown, "no_such")):
            with self.subTest(what):
                self.write("layers.tsv", table)
                code, out = self.run_checker()
                self.assertEqual(code, 2, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
