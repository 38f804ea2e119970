#!/usr/bin/env python3
"""Tests of the key under which tools/tidy.py remembers a file found clean, and of the record of
those files that travels with the tree, on small trees."""

import os
import shutil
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

    def __init__(self, root, build="build", system=None):
        self.root = os.path.realpath(root)
        self.build = os.path.join(self.root, build)
        self.system = system  # a folder of headers outside the checkout, included as -isystem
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
        system = f"-isystem {self.system} " if self.system else ""
        return [{"directory": self.build, "file": source,
                 "command": f"c++ -I{self.root} {system}{self.flags} -o a.o -c {source}"}]

    def cache(self):
        return tidy.Cache(self.build, root=self.root,
                          record=os.path.join(self.root, "tidy-clean.txt"))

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


class PlaceTest(unittest.TestCase):
    """The key is the same wherever the checkout and its build folder are, as in a fresh clone."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.base = os.path.realpath(self.folder.name)
        # Between the copies' folders in name order, so that the order of a key's headers shows.
        self.system = os.path.join(self.base, "m-system")
        os.makedirs(self.system)
        with open(os.path.join(self.system, "outside.h"), "w", encoding="utf-8") as f:
            f.write("#pragma once\ninline int Outside() { return 3; }\n")

    def tearDown(self):
        self.folder.cleanup()

    def tree(self, name, build="build", system=None):
        tree = Tree(os.path.join(self.base, name), build=build, system=system or self.system)
        tree.write("lib/a.h", '#pragma once\n#include "lib/b.h"\n#include <outside.h>\nint A();\n')
        return tree

    def test_copies_elsewhere_have_the_same_key(self):
        here = self.tree("here").key()
        self.assertIsNotNone(here)
        places = [
            ("another folder", "ci-1", "build"),
            ("a folder after the system headers' in name order", "zz", "build"),
            ("a folder whose name starts with the first one's", "here-too", "build"),
            ("another build folder", "ci-2", "build-ci"),
            ("a build folder deeper down", "ci-3", "out/build"),
        ]
        for name, folder, build in places:
            with self.subTest(name):
                self.assertEqual(self.tree(folder, build=build).key(), here)

    def test_a_change_in_a_copy_still_changes_its_key(self):
        here = self.tree("here").key()
        changes = [
            ("a flag", lambda t: setattr(t, "flags", "-std=c++20 -DX=1")),
            ("a header", lambda t: t.write("lib/b.h", "#pragma once\ninline int B() { return 2; }\n")),
        ]
        for name, change in changes:
            with self.subTest(name):
                tree = self.tree("ci-" + name.replace(" ", "-"))
                change(tree)
                self.assertNotEqual(tree.key(), here)

    def test_a_header_outside_the_checkout_keeps_its_place(self):
        """A system header's path is part of the key: another one is another header."""
        here = self.tree("here").key()
        moved = os.path.join(self.base, "system-2")
        shutil.copytree(self.system, moved)
        self.assertNotEqual(self.tree("ci", system=moved).key(), here)

    def test_the_place_of_the_checkout_shows_in_no_key_part(self):
        """Guards against a path the placeholders miss: no part of any key names the folder."""
        tree = self.tree("here")
        cache = tree.cache()
        recorded, inputs = cache.inputs(tree.entries()[0])
        text = cache.portable("\n".join([tree.entries()[0]["command"], *inputs]))
        self.assertNotIn(tree.root, text)
        self.assertIn(os.path.join(self.system, "outside.h"), text)


class RecordTest(unittest.TestCase):
    """The record of clean files kept in the tree."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.tree = Tree(self.folder.name)
        self.tree.write("lib/b.cpp", "int Two() { return 2; }\n")

    def tearDown(self):
        self.folder.cleanup()

    def test_one_sorted_line_a_file_that_exists(self):
        cache = self.tree.cache()
        cache.clean = {"lib/b.cpp": "2" * 64, "lib/gone.cpp": "0" * 64, "lib/a.cpp": "1" * 64}
        self.assertTrue(cache.save())
        with open(cache.path, encoding="utf-8") as f:
            self.assertEqual(f.read(), f"lib/a.cpp {'1' * 64}\nlib/b.cpp {'2' * 64}\n")
        self.assertEqual(self.tree.cache().clean, {"lib/a.cpp": "1" * 64, "lib/b.cpp": "2" * 64})

    def test_a_damaged_record_remembers_nothing_it_cannot_read(self):
        key = "1" * 64
        cases = [
            ("lines of the wrong shape", f"lib/a.cpp\n{key}\nlib/a.cpp {key} extra\n", {}),
            ("a key that is not one", "lib/a.cpp 11\n", {}),
            ("not text", b"\xff\xfe\x00lib", {}),
            ("a good line among bad ones", f"garbage\nlib/a.cpp {key}\n", {"lib/a.cpp": key}),
            ("a name with a space", f"lib/a b.cpp {key}\n", {"lib/a b.cpp": key}),
        ]
        for name, content, expected in cases:
            with self.subTest(name):
                path = os.path.join(self.tree.root, "tidy-clean.txt")
                with open(path, "wb") as f:
                    f.write(content if isinstance(content, bytes) else content.encode())
                self.assertEqual(self.tree.cache().clean, expected)

    def test_a_record_that_cannot_be_written_leaves_the_run_going(self):
        """CI may check a read-only clone: storing fails, said once, and the old record stays."""
        cache = self.tree.cache()
        cache.clean = {"lib/a.cpp": "1" * 64}
        self.assertTrue(cache.save())
        cache.path = os.path.join(self.tree.root, "missing-folder", "tidy-clean.txt")
        cache.clean = {"lib/a.cpp": "2" * 64}
        self.assertFalse(cache.save())
        self.assertFalse(cache.save())
        self.assertEqual(self.tree.cache().clean, {"lib/a.cpp": "1" * 64})


if __name__ == "__main__":
    unittest.main()
