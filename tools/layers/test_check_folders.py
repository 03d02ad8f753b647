#!/usr/bin/env python3
"""The folder checker against a small fixture repository: it passes when src/, the layer table and
the architecture page agree, and fails on each way they can drift apart."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_folders.py")

TABLE = (
    "spelling\tmodel\tsrc/1_model\n"
    "spelling\tkit\tsrc/2_kit\n"
    "layer\tlib_base\tlib/src/base\t-\n"
    "layer\tgame_model\tsrc/1_model\tlib_base\n"
    "layer\tgame_kit\tsrc/2_kit\tgame_model\n"
)
DOC = (
    "| library | folder | holds | may use |\n|---|---|---|---|\n"
    "| `game_model` | `src/1_model` | records | base |\n"
    "| `game_kit` | `src/2_kit` | widgets | model |\n"
    "\n| folder | what |\n|---|---|\n| `src/2_kit/currency` | indicators |\n"
)


class CheckFoldersTest(unittest.TestCase):
    def run_on(self, table=TABLE, doc=DOC, folders=("1_model", "2_kit")):
        with tempfile.TemporaryDirectory() as root:
            for folder in folders:
                os.makedirs(os.path.join(root, "src", folder))
            for path, text in (("tools/layers/layers.tsv", table), ("docs/architecture.md", doc)):
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            result = subprocess.run([sys.executable, CHECKER, "--root", root], capture_output=True, text=True)
            return result.returncode, result.stdout + result.stderr

    def test_agreeing_tree_passes(self):
        code, out = self.run_on()
        self.assertEqual(code, 0, out)

    def test_drift_fails(self):
        swapped_doc = DOC.replace("| `game_model` | `src/1_model` | records | base |\n", "")
        swapped_doc = swapped_doc.replace("| widgets | model |\n", "| widgets | model |\n| `game_model` | `src/1_model` | records | base |\n")
        cases = [
            ("doc rows out of order", {"doc": swapped_doc}, "docs/architecture.md's layer table"),
            ("folder of no layer", {"folders": ("1_model", "2_kit", "3_app")}, "layers.tsv's layer rows"),
            ("layer of no folder", {"folders": ("1_model",)}, "layers.tsv's layer rows"),
            ("no spelling", {"table": TABLE.replace("spelling\tkit\tsrc/2_kit\n", "")}, "no spelling row"),
        ]
        for what, change, expected in cases:
            with self.subTest(what):
                code, out = self.run_on(**change)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
