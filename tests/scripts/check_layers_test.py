#!/usr/bin/env python3
"""The include check on small trees: each case is one include and what the check says of it."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_layers.py")

TABLE = """
layer low - low
layer mid low mid
layer top mid top top2
place top/record.hpp low
test mid_tests mid tests/mid
edge mid -> low top
edge top -> mid low
edge top2 -> top
edge low -> top
"""

# (name, file, include, fault text or None when the include passes)
CASES = [
    ("same_folder", "mid/a.cpp", "mid/b.hpp", None),
    ("detail_folder_counts_as_parent", "mid/detail/a.cpp", "mid/b.hpp", None),
    ("listed_edge_downward", "top/a.cpp", "mid/b.hpp", None),
    ("need_through_a_needed_layer", "top/a.cpp", "low/b.hpp", None),
    ("unlisted_edge", "top2/a.cpp", "low/b.hpp", "top2/a.cpp:1: edge top2 -> low is not in scripts/layers.txt"),
    ("listed_edge_upward", "mid/a.cpp", "top/b.hpp", "mid/a.cpp:1: mid does not need top"),
    ("placed_record_from_below", "low/a.cpp", "top/record.hpp", None),
    ("placed_record_climbs", "top/record.hpp", "mid/b.hpp", "top/record.hpp:1: low does not need mid"),
    ("unknown_folder", "mid/a.cpp", "nowhere/b.hpp", "mid/a.cpp:1: includes nowhere/b.hpp, which is in no layer"),
    ("engine_host_from_a_layer", "mid/a.cpp", "platform/host/x.hpp", "only main/, tests/ and bench/ may"),
    ("engine_module_from_a_layer", "mid/a.cpp", "platform/core/x.hpp", None),
    ("test_of_its_layer", "tests/mid/a_test.cpp", "low/b.hpp", None),
    ("test_above_its_layer", "tests/mid/a_test.cpp", "top/b.hpp", "mid_tests tests mid, which does not need top"),
]


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as handle:
        handle.write(text)


def run_check(root):
    result = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


class CheckLayersTest(unittest.TestCase):
    def make_tree(self, root):
        write(root, "scripts/layers.txt", TABLE)
        for path in ("low/b.hpp", "mid/b.hpp", "top/b.hpp", "top/record.hpp", "top2/b.hpp", "tests/mid/fixture.hpp"):
            write(root, path, "#pragma once\n")

    def test_cases(self):
        for name, path, target, fault in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                self.make_tree(root)
                write(root, path, f'#include "{target}"\n')
                code, output = run_check(root)
                if fault is None:
                    self.assertEqual(code, 0, output)
                else:
                    self.assertEqual(code, 1, output)
                    self.assertIn(fault, output)

    def test_file_in_no_layer(self):
        with tempfile.TemporaryDirectory() as root:
            self.make_tree(root)
            write(root, "low/extra/stray.cpp", "")
            write(root, "scripts/layers.txt", TABLE.replace("layer low - low", "layer low - low/b.hpp"))
            code, output = run_check(root)
            self.assertEqual(code, 1, output)
            self.assertIn("low/extra/stray.cpp: in no layer", output)

    def test_entry_the_tree_lacks(self):
        with tempfile.TemporaryDirectory() as root:
            self.make_tree(root)
            write(root, "scripts/layers.txt", TABLE + "place top/gone.hpp low\n")
            code, output = run_check(root)
            self.assertEqual(code, 1, output)
            self.assertIn("scripts/layers.txt: names top/gone.hpp, which the tree does not have", output)

    def test_layer_needing_a_later_layer_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            self.make_tree(root)
            write(root, "scripts/layers.txt", "layer low top low\nlayer top - top\n")
            code, output = run_check(root)
            self.assertEqual(code, 2, output)
            self.assertIn("scripts/layers.txt:1: layer low needs top, which is not defined above it", output)

    def test_edges_lists_what_the_tree_has(self):
        with tempfile.TemporaryDirectory() as root:
            self.make_tree(root)
            write(root, "top/a.cpp", '#include "mid/b.hpp"\n#include "low/b.hpp"\n#include "top/b.hpp"\n')
            result = subprocess.run([sys.executable, SCRIPT, "--root", root, "--edges"], capture_output=True,
                                    text=True)
            self.assertEqual(result.stdout.split("\n")[0], "edge top -> low mid")


if __name__ == "__main__":
    unittest.main()
