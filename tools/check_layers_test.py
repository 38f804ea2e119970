#!/usr/bin/env python3
"""Tests of tools/check_layers.py on small trees made for each case."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

# Headers every case tree has, so project includes resolve.
HEADERS = [
    "engine/core/log.h",
    "engine/input/pointer_handlers.h",
    "engine/backend/headless/headless_world.h",
    "engine/backend/sdl/window.h",
    "engine/testing/temp_folder.h",
    "sdk/analytics/analytics.h",
    "game/rules/game.h",
    "game/screens/ui_manager.h",
    "game/screens/play/game_menu_ui.h",
    "game/testing/game_test_world.h",
]


def run(files, allowlist=""):
    """Writes `files` ({path: include line}) into a tree and runs the check on it."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in [(h, "#pragma once\n") for h in HEADERS] + list(files.items()):
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "a", encoding="utf-8") as f:
                f.write(text + "\n")
        allowlist_path = os.path.join(root, "allow.txt")
        with open(allowlist_path, "w", encoding="utf-8") as f:
            f.write(allowlist)
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = check_layers.main(["--root", root, "--allowlist", allowlist_path])
        return status, out.getvalue()


class CheckLayersTest(unittest.TestCase):
    def test_each_rule_judges_an_include(self):
        cases = [
            # (file, include line, broken rule or None)
            ("game/rules/game.cpp", '#include "engine/core/log.h"', None),
            ("game/rules/game.cpp", '#include "sdk/analytics/analytics.h"', None),
            ("engine/core/log.cpp", '#include "game/rules/game.h"', "engine/ may not include game/"),
            ("sdk/analytics/a.cpp", '#include "game/rules/game.h"', "sdk/ may not include game/"),
            ("game/screens/w.cpp", '#include "game/rules/game.h"', None),
            ("game/rules/game.cpp", '#include "game/screens/ui_manager.h"',
             "game/rules/ may not include game/screens/"),
            # A screen's own subfolder is part of the screens' tier.
            ("game/screens/play/w.cpp", '#include "game/rules/game.h"', None),
            ("game/screens/play/w.cpp", '#include "game/screens/ui_manager.h"', None),
            ("game/rules/game.cpp", '#include "game/screens/play/game_menu_ui.h"',
             "game/rules/ may not include game/screens/"),
            ("engine/ui/button.h", '#include "engine/input/pointer_handlers.h"',
             "engine/ui/ may not include engine/input/"),
            ("game/future/x.cpp", '#include "game/rules/game.h"', "game/future/ has no place"),
            ("game/rules/game_test.cpp", '#include "game/screens/ui_manager.h"', None),
            ("game/rules/game.cpp", '#include "game/testing/game_test_world.h"', "for tests"),
            ("game/rules/game_test.cpp", '#include "game/testing/game_test_world.h"', None),
            ("engine/core/log.cpp", '#include "engine/testing/temp_folder.h"', "for tests"),
            ("game/rules/game.cpp", '#include "engine/backend/headless/headless_world.h"',
             "only the app chooses a backend"),
            ("game/rules/game_test.cpp", '#include "engine/backend/headless/headless_world.h"',
             None),
            ("game/rules/game_test.cpp", '#include "engine/backend/sdl/window.h"',
             "only the app chooses a backend"),
            ("app/main.cpp", '#include "engine/backend/sdl/window.h"', None),
            ("engine/backend/sdl/w.cpp", '#include "engine/backend/headless/headless_world.h"',
             "backends are independent"),
            ("engine/backend/sdl/w.cpp", '#include "game/rules/game.h"',
             "backend/ may not include game/"),
            ("game/rules/game.cpp", "#include <nlohmann/json.hpp>", "nlohmann-json is wrapped"),
            ("engine/json/json.cpp", "#include <nlohmann/json.hpp>", None),
            ("game/screens/w.cpp", "#include <SDL2/SDL.h>", "SDL2 is wrapped"),
            ("game/rules/game.cpp", "#include <gtest/gtest.h>", "GoogleTest is wrapped"),
            ("game/rules/game_test.cpp", "#include <gtest/gtest.h>", None),
            ("game/rules/game.cpp", "#include <vector>", None),
            ("game/rules/game.cpp", '#include "rules/game.h"', "not found from the repository"),
            ("game/rules/game.cpp", '#include "gpgs_ids.h"', None),
        ]
        for path, line, broken in cases:
            with self.subTest(path=path, line=line):
                status, out = run({path: line})
                if broken is None:
                    self.assertEqual(status, 0, out)
                else:
                    self.assertEqual(status, 1, out)
                    self.assertIn(f"{path}:1: includes", out)
                    self.assertIn(broken, out)

    def test_the_allowlist_excuses_only_inner_breaks_and_must_shrink(self):
        inner = "game/rules/game.cpp -> game/screens/ui_manager.h\n"
        status, out = run({"game/rules/game.cpp": '#include "game/screens/ui_manager.h"'}, inner)
        self.assertEqual(status, 0, out)
        self.assertIn("1 excused", out)

        status, out = run({"game/rules/game.cpp": '#include "game/rules/game.h"'}, inner)
        self.assertEqual(status, 1, out)
        self.assertIn("allow.txt:1: 'game/rules/game.cpp -> game/screens/ui_manager.h' no longer",
                      out)

        top = "engine/core/log.cpp -> game/rules/game.h\n"
        status, out = run({"engine/core/log.cpp": '#include "game/rules/game.h"'}, top)
        self.assertEqual(status, 1, out)
        self.assertIn("engine/ may not include game/", out)


if __name__ == "__main__":
    unittest.main()
