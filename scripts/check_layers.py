#!/usr/bin/env python3
"""Checks every quoted #include of the framework, the game and the tests against scripts/layers.txt.

An include passes when it stays in its folder, or when the edge between the two folders is listed
and the included file's layer is the including file's layer or one it needs. --edges prints the
folder edges the tree has now, in the table's form; --root DIR checks another tree.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join("scripts", "layers.txt")
SOURCES = (".hpp", ".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# Only main/, tests/ and bench/ drive the engine from outside.
HOST_ONLY = ("platform/host/", "platform/testkit/")


class TableError(Exception):
    pass


def folder_of(path):
    """The folder an edge names: the file's directory, with a trailing detail/ folded in."""
    folder = os.path.dirname(path)
    if os.path.basename(folder) == "detail":
        folder = os.path.dirname(folder)
    return folder


def under(path, folder):
    return path == folder or path.startswith(folder + "/")


class Table:
    def __init__(self, text):
        self.layers = {}  # library -> (needed libraries, folders)
        self.order = []
        self.tests = {}  # test binary -> (library, folders)
        self.places = {}  # file -> library
        self.edges = set()
        for number, raw in enumerate(text.splitlines(), 1):
            line = raw.split("#", 1)[0].split()
            if not line:
                continue
            kind, args = line[0], line[1:]
            where = f"{TABLE}:{number}"
            if kind == "layer" and len(args) >= 3:
                needs = [] if args[1] == "-" else args[1].split(",")
                for need in needs:
                    if need not in self.layers:
                        raise TableError(f"{where}: layer {args[0]} needs {need}, which is not defined above it")
                self.layers[args[0]] = (needs, args[2:])
                self.order.append(args[0])
            elif kind == "test" and len(args) >= 3:
                if args[1] not in self.layers:
                    raise TableError(f"{where}: test binary {args[0]} tests unknown layer {args[1]}")
                self.tests[args[0]] = (args[1], args[2:])
            elif kind == "place" and len(args) == 2:
                if args[1] not in self.layers:
                    raise TableError(f"{where}: {args[0]} is placed in unknown layer {args[1]}")
                self.places[args[0]] = args[1]
            elif kind == "edge" and len(args) >= 3 and args[1] == "->":
                for target in args[2:]:
                    self.edges.add((args[0], target))
            else:
                raise TableError(f"{where}: cannot read '{raw.strip()}'")
        self.reach = {}
        for library in self.order:
            reach = {library}
            for need in self.layers[library][0]:
                reach |= self.reach[need]
            self.reach[library] = reach

    def _longest(self, path, groups):
        best, best_len = None, -1
        for name, folders in groups:
            for folder in folders:
                if under(path, folder) and len(folder) > best_len:
                    best, best_len = name, len(folder)
        return best

    def layer_of(self, path):
        for placed, library in self.places.items():
            if path == placed:
                return library
        return self._longest(path, ((name, folders) for name, (_, folders) in self.layers.items()))

    def test_binary_of(self, path):
        return self._longest(path, ((name, folders) for name, (_, folders) in self.tests.items()))


def sources(tops):
    for top in tops:
        for directory, dirs, files in os.walk(os.path.join(ROOT, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCES):
                    yield os.path.relpath(os.path.join(directory, name), ROOT)


def includes(path):
    """The root-relative includes of the file; one found beside the file is its own folder's."""
    here = os.path.dirname(path)
    with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as handle:
        for number, line in enumerate(handle, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            if "/" not in target or os.path.exists(os.path.join(ROOT, here, target)):
                target = os.path.normpath(os.path.join(here, target))
            yield number, target


def game_tops(table):
    tops = set()
    for _, folders in table.layers.values():
        tops.update(folder.split("/")[0] for folder in folders)
    return sorted(tops)


def check(table):
    faults = []
    tops = game_tops(table)
    # The table names only what the tree has.
    # (A test line may name a folder whose tests are still to come.)
    named = [folder for _, folders in table.layers.values() for folder in folders] + list(table.places)
    for entry in named:
        if not os.path.exists(os.path.join(ROOT, entry)):
            faults.append(f"{TABLE}: names {entry}, which the tree does not have")
    # Every file of the library folders belongs to exactly one layer.
    for path in sources(tops):
        if table.layer_of(path) is None:
            faults.append(f"{path}: in no layer of {TABLE}")
    # A source file is compiled in its header's layer, so that what the header declares links there.
    for path in sources(tops):
        if path.endswith(".cpp"):
            header = path[:-4] + ".hpp"
            if os.path.exists(os.path.join(ROOT, header)) and table.layer_of(header) != table.layer_of(path):
                faults.append(f"{path}: in {table.layer_of(path)}, but its header {header} is in "
                              f"{table.layer_of(header)}")
    for path in sources(tops + ["main", "bench"]):
        source_layer = table.layer_of(path)
        for number, target in includes(path):
            if target.startswith("platform/"):
                if target.startswith(HOST_ONLY) and source_layer is not None:
                    faults.append(f"{path}:{number}: includes {target}; only main/, tests/ and bench/ may")
                continue
            if folder_of(target) == folder_of(path) or source_layer is None:
                continue
            edge = (folder_of(path), folder_of(target))
            target_layer = table.layer_of(target)
            if target_layer is None:
                faults.append(f"{path}:{number}: includes {target}, which is in no layer")
            elif edge not in table.edges:
                faults.append(f"{path}:{number}: edge {edge[0]} -> {edge[1]} is not in {TABLE} (includes {target})")
            elif target_layer not in table.reach[source_layer]:
                faults.append(f"{path}:{number}: {source_layer} does not need {target_layer} "
                              f"(includes {target}, edge {edge[0]} -> {edge[1]})")
    # A test binary reaches its layer and the layers below it, and tests/ helpers.
    for path in sources(["tests"]):
        binary = table.test_binary_of(path)
        if binary is None:
            if path.startswith("tests/game/"):
                faults.append(f"{path}: in no test binary of {TABLE}")
            continue
        library = table.tests[binary][0]
        for number, target in includes(path):
            if target.startswith(("platform/", "tests/")):
                continue
            target_layer = table.layer_of(target)
            if target_layer is None:
                faults.append(f"{path}:{number}: includes {target}, which is in no layer")
            elif target_layer not in table.reach[library]:
                faults.append(f"{path}:{number}: {binary} tests {library}, which does not need {target_layer} "
                              f"(includes {target})")
    return faults


def current_edges(table):
    found = set()
    for path in sources(game_tops(table) + ["main", "bench"]):
        if table.layer_of(path) is None:
            continue
        for _, target in includes(path):
            if not target.startswith("platform/") and folder_of(target) != folder_of(path):
                found.add((folder_of(path), folder_of(target)))
    by_source = {}
    for source, target in sorted(found):
        by_source.setdefault(source, []).append(target)
    return [f"edge {source} -> {' '.join(targets)}" for source, targets in by_source.items()]


def main(argv):
    global ROOT
    if len(argv) > 2 and argv[1] == "--root":
        ROOT = os.path.abspath(argv[2])
        argv = argv[:1] + argv[3:]
    try:
        with open(os.path.join(ROOT, TABLE), encoding="utf-8") as handle:
            table = Table(handle.read())
    except (OSError, TableError) as error:
        print(f"check_layers: {error}", file=sys.stderr)
        return 2
    if argv[1:] == ["--edges"]:
        print("\n".join(current_edges(table)))
        return 0
    faults = check(table)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check_layers: {len(faults)} include(s) outside {TABLE}", file=sys.stderr)
        return 1
    print(f"check_layers: every include follows {TABLE}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
