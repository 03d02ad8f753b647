#!/usr/bin/env python3
"""Fails on any #include that crosses a layer the wrong way.

Reads the layer table (tools/layers/layers.tsv), finds the layer of every source file under the
table's layer folders and of every header it includes (looked up as its root and spelling rows say),
and reports each include the table does not allow: a lower layer including a higher one, a layer
including one beside it, or a layer including an outside library (SDL, libcurl, ...) it does not name.
Exit status 0 when every include is allowed, 1 when one is not, 2 when the table itself is wrong.

    check_includes.py [--root REPO] [--table FILE] [paths...]

Paths (default: the table's checked folders) are files or folders relative to REPO (default: this
repository).
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class TableError(Exception):
    pass


class Table:
    def __init__(self, path):
        self.roots = []
        self.checked = []
        self.spellings = []  # (short name, folder)
        self.layers = {}  # name -> (folders, uses)
        self.externs = {}  # name -> prefixes
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                line = line.rstrip("\n")
                if not line.strip() or line.lstrip().startswith("#"):
                    continue
                cells = line.split("\t")
                kind = cells[0]
                where = f"{path}:{number}"
                if kind == "root" and len(cells) == 2:
                    self.roots += cells[1].split()
                elif kind == "spelling" and len(cells) == 3:
                    self.spellings.append((cells[1].strip("/"), cells[2].rstrip("/")))
                elif kind == "check" and len(cells) == 2:
                    self.checked += [p.rstrip("/") for p in cells[1].split()]
                elif kind == "extern" and len(cells) == 3:
                    self.externs[cells[1]] = cells[2].split()
                elif kind == "layer" and len(cells) == 4:
                    name = cells[1]
                    if name in self.layers:
                        raise TableError(f"{where}: layer {name} given twice")
                    folders = [] if cells[2].strip() == "-" else [p.rstrip("/") for p in cells[2].split()]
                    uses = [] if cells[3].strip() == "-" else cells[3].split()
                    self.layers[name] = (folders, uses)
                else:
                    raise TableError(f"{where}: not a check, root, spelling, extern or layer row (cells are separated by tabs)")
        for name, (_, uses) in self.layers.items():
            for used in uses:
                if used not in self.layers and used not in self.externs:
                    raise TableError(f"{path}: layer {name} uses {used}, which is neither a layer nor an extern")
        self.reach = {name: self._reach(name, []) for name in self.layers}
        self.folders = sorted(
            ((folder, name) for name, (folders, _) in self.layers.items() for folder in folders),
            key=lambda fn: -len(fn[0]),
        )

    def _reach(self, name, path):
        # The layers `name` may include (itself among them) and the outside libraries it names.
        if name in path:
            raise TableError("the layers use each other in a cycle: " + " -> ".join(path + [name]))
        folders, uses = self.layers[name]
        layers, externs = {name}, set()
        for used in uses:
            if used in self.externs:
                externs.add(used)
            else:
                sub_layers, _ = self._reach(used, path + [name])
                layers |= sub_layers
        return layers, externs

    def layer_of(self, relpath):
        for folder, name in self.folders:
            if relpath == folder or relpath.startswith(folder + "/"):
                return name
        return None

    def extern_of(self, spelling):
        for name, prefixes in self.externs.items():
            if any(spelling.startswith(p) for p in prefixes):
                return name
        return None


def norm(path):
    return os.path.normpath(path).replace(os.sep, "/")


def resolve(repo, table, relfile, quoted, spelling):
    """The repository-relative path of the included file, or None when it is not in the tree."""
    candidates = []
    if quoted:
        candidates.append(norm(os.path.join(os.path.dirname(relfile), spelling)))
    candidates += [norm(os.path.join(root, spelling)) for root in table.roots]
    candidates += [
        norm(os.path.join(folder, spelling[len(short) + 1 :]))
        for short, folder in table.spellings
        if spelling.startswith(short + "/")
    ]
    for candidate in candidates:
        if not candidate.startswith("../") and os.path.isfile(os.path.join(repo, candidate)):
            return candidate
    return None


def sources(repo, table, paths):
    if not paths:
        paths = table.checked
    seen = set()
    for path in paths:
        full = os.path.join(repo, path)
        if os.path.isfile(full):
            walk = [(os.path.dirname(full), [], [os.path.basename(full)])]
        else:
            walk = os.walk(full)
        for directory, dirs, files in walk:
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    rel = norm(os.path.relpath(os.path.join(directory, name), repo))
                    if rel not in seen:
                        seen.add(rel)
                        yield rel


def check(repo, table, paths):
    problems = []
    count = 0
    for rel in sources(repo, table, paths):
        count += 1
        layer = table.layer_of(rel)
        if layer is None:
            problems.append(f"{rel}: belongs to no layer; add its folder to tools/layers/layers.tsv")
            continue
        allowed_layers, allowed_externs = table.reach[layer]
        with open(os.path.join(repo, rel), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                quoted, spelling = m.group(1) == '"', m.group(2)
                shown = "#include " + m.group(1) + spelling + ('"' if quoted else ">")
                target = resolve(repo, table, rel, quoted, spelling)
                if target is not None:
                    used = table.layer_of(target)
                    if used is None:
                        problems.append(f"{rel}:{number}: {shown}: {target} belongs to no layer")
                    elif used not in allowed_layers:
                        problems.append(f"{rel}:{number}: {shown}: {layer} may not include {used} ({target})")
                    continue
                outside = table.extern_of(spelling)
                if outside is not None:
                    if outside not in allowed_externs:
                        problems.append(f"{rel}:{number}: {shown}: {layer} may not include {outside} headers")
                elif quoted:
                    problems.append(f"{rel}:{number}: {shown}: no such header in the tree")
    return count, problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(here)))
    parser.add_argument("--table", default=None)
    parser.add_argument("paths", nargs="*")
    args = parser.parse_args()
    table_path = args.table or os.path.join(args.root, "tools", "layers", "layers.tsv")
    try:
        table = Table(table_path)
    except (TableError, OSError) as e:
        print(f"check_includes: {e}", file=sys.stderr)
        return 2
    count, problems = check(args.root, table, args.paths)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_includes: {len(problems)} include(s) cross a layer the wrong way in {count} files")
        return 1
    print(f"check_includes: {count} files, every include within its layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
