#!/usr/bin/env python3
"""Tests of the key under which tools/tidy.py remembers a file found clean, on small trees."""

import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tidy  # noqa: E402

FILES = {
    ".clang-tidy": "Checks: '-*,bugprone-*'\n",
    "lib/a.cpp": '#include "lib/a.h"\nint A() { return B(); }\n',
    "lib/a.h": '#pragma once\n#include "lib/b.h"\nint A();\n',
    "lib/b.h": "#pragma once\ninline int B() { return 1; }\n",
    "lib/unrelated.h": "#pragma once\n",
}


class Tree:
    """A source tree with a build folder whose compile commands compile lib/a.cpp."""

    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.build = os.path.join(self.root, "build")
        os.makedirs(self.build)
        for path, text in FILES.items():
            self.write(path, text)
        self.flags = "-std=c++20"

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)

    def entries(self):
        source = os.path.join(self.root, "lib/a.cpp")
        return [{"directory": self.build, "file": source,
                 "command": f"c++ -I{self.root} {self.flags} -o a.o -c {source}"}]

    def cache(self):
        return tidy.Cache(self.build, root=self.root)

    def key(self):
        return self.cache().key("lib/a.cpp", self.entries())


class KeyTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.tree = Tree(self.folder.name)
        self.before = self.tree.key()
        self.assertIsNotNone(self.before)

    def tearDown(self):
        self.folder.cleanup()

    def test_same_tree_same_key(self):
        self.assertEqual(self.tree.key(), self.before)

    def test_changes_that_change_the_result_change_the_key(self):
        changes = [
            ("the file itself", lambda t: t.write("lib/a.cpp", FILES["lib/a.cpp"] + "\n")),
            ("a header it includes", lambda t: t.write("lib/a.h", FILES["lib/a.h"] + "\n")),
            ("a header included by a header",
             lambda t: t.write("lib/b.h", "#pragma once\ninline int B() { return 2; }\n")),
            ("the checks", lambda t: t.write(".clang-tidy", "Checks: '-*,misc-*'\n")),
            ("checks nearer the file", lambda t: t.write("lib/.clang-tidy", "Checks: '-*'\n")),
            ("the compile command", lambda t: setattr(t, "flags", "-std=c++20 -DX=1")),
        ]
        for name, change in changes:
            with self.subTest(name):
                with tempfile.TemporaryDirectory() as folder:
                    tree = Tree(folder)
                    before = tree.key()
                    change(tree)
                    self.assertNotEqual(tree.key(), before)

    def test_a_header_it_does_not_include_leaves_the_key(self):
        self.tree.write("lib/unrelated.h", "#pragma once\nint Unrelated();\n")
        self.assertEqual(self.tree.key(), self.before)

    def test_no_key_when_the_inputs_are_not_known(self):
        self.tree.write("lib/a.cpp", '#include "lib/missing.h"\n')
        self.assertIsNone(self.tree.key())

    def test_the_builds_record_gives_the_compilers_key(self):
        """Whatever order and repeats either lists its inputs in."""
        cache = self.tree.cache()
        inputs = cache.inputs(self.tree.entries()[0])[1]
        record = list(reversed(inputs)) + inputs[:1]
        cache.dependencies[os.path.join(self.tree.build, "a.o")] = (time.time_ns() + 10**9, record)
        self.assertEqual(cache.key("lib/a.cpp", self.tree.entries()), self.before)

    def test_a_record_older_than_an_input_is_not_trusted(self):
        """The file may have gained an include the build has not seen yet."""
        cache = self.tree.cache()
        inputs = cache.inputs(self.tree.entries()[0])[1]
        cache.dependencies[os.path.join(self.tree.build, "a.o")] = (0, inputs)
        self.assertIsNone(cache.key("lib/a.cpp", self.tree.entries()))


if __name__ == "__main__":
    unittest.main()
