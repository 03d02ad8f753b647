#!/usr/bin/env python3
"""Fails when the game core's folders, its layer table and docs/architecture.md disagree.

The top folders of src/ are the game core's layers, numbered bottom to top. This checks that
`ls src/` (its folders), the table's game-core layer rows (tools/layers/layers.tsv, in their order)
and the layer table of docs/architecture.md name the same folders in the same order, and that each
folder has a spelling row. Exit status 0 when they agree, 1 when they do not.

    check_folders.py [--root REPO]
"""

import argparse
import os
import re
import sys

DOC_ROW = re.compile(r"^\|\s*`game_\w+`\s*\|\s*`(src/[^`]+)`")


def table_rows(path):
    layers, spellings = [], []
    with open(path, encoding="utf-8") as f:
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if cells[0] == "layer" and len(cells) == 4:
                layers += [p.rstrip("/") for p in cells[2].split() if p.startswith("src/")]
            elif cells[0] == "spelling" and len(cells) == 3:
                spellings.append(cells[2].rstrip("/"))
    return layers, spellings


def doc_rows(path):
    with open(path, encoding="utf-8") as f:
        return [m.group(1).rstrip("/") for m in map(DOC_ROW.match, f) if m]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(here)))
    args = parser.parse_args()
    src = os.path.join(args.root, "src")
    tree = ["src/" + name for name in sorted(os.listdir(src)) if os.path.isdir(os.path.join(src, name))]
    layers, spellings = table_rows(os.path.join(args.root, "tools", "layers", "layers.tsv"))
    doc = doc_rows(os.path.join(args.root, "docs", "architecture.md"))
    problems = []
    for what, listed in (("tools/layers/layers.tsv's layer rows", layers),
                         ("docs/architecture.md's layer table", doc)):
        if listed != tree:
            problems.append(f"{what} list {' '.join(listed)}; src/ has {' '.join(tree)}")
    missing = sorted(set(tree) - set(spellings))
    if missing:
        problems.append("no spelling row in tools/layers/layers.tsv for " + " ".join(missing))
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"check_folders: src/, the layer table and docs/architecture.md name the same {len(tree)} layers in order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
