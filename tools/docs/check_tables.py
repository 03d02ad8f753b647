#!/usr/bin/env python3
"""Fails on a Markdown table row that no table holds: a row after a blank line whose next line is not
the header separator renders as plain text (a table broken in two by a stray blank line).

    check_tables.py [--root DIR]     checks README.md and every .md file under docs/
"""
import argparse
import pathlib
import re
import sys

ROW = re.compile(r"^\s*\|.*\|\s*$")
SEPARATOR = re.compile(r"^\s*\|(\s*:?-{3,}:?\s*\|)+\s*$")


def orphan_rows(text):
    lines = text.splitlines()
    fenced = False
    found = []
    for i, line in enumerate(lines):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if fenced or not ROW.match(line):
            continue
        starts_block = i == 0 or not ROW.match(lines[i - 1])
        if starts_block and not (i + 1 < len(lines) and SEPARATOR.match(lines[i + 1])):
            found.append((i + 1, line.strip()))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parents[2])
    root = pathlib.Path(parser.parse_args().root)
    files = [root / "README.md"] + sorted((root / "docs").rglob("*.md"))
    bad = 0
    for path in files:
        if not path.is_file():
            continue
        for number, line in orphan_rows(path.read_text(encoding="utf-8")):
            print(f"{path.relative_to(root)}:{number}: a table row outside any table: {line[:80]}")
            bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
