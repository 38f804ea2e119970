#!/usr/bin/env python3
"""Fails when an #include points against the layer order.

Run from anywhere: tools/check_layers.py [--root DIR] [--allowlist FILE]

Every include in engine/, sdk/, game/, app/, bench/ and tools/ is judged by the tables below.
Each offending include is printed as `file:line: includes X: rule`; the exit status is 1 when
any include offends or an allowlist entry no longer matches anything.

The allowlist (tools/layer_allowlist.txt) excuses known breaks of the order *inside* engine/
and game/ only; the order between layers, the backend, testing and third-party rules hold
without exceptions.
"""

import argparse
import os
import re
import sys
from dataclasses import dataclass

# --- The tables -----------------------------------------------------------------------------

# Top-level layers and the layers their code may include besides itself. `backend` is
# engine/backend/<name>/: only the app chooses a backend (tests may use the headless one).
LAYER_MAY_INCLUDE = {
    "app": {"game", "sdk", "engine", "backend"},
    "game": {"sdk", "engine"},
    "sdk": {"engine"},
    "backend": {"engine"},
    "engine": set(),
    # Benchmarks and tools sit above everything.
    "bench": {"app", "game", "sdk", "engine", "backend"},
    "tools": {"app", "game", "sdk", "engine", "backend"},
}
LAYER_ORDER_TEXT = "app → game → sdk → engine; engine/backend/* → engine"

# Test code may also drive the runtime through this backend.
TEST_BACKEND = "headless"

# The order inside a layer, top tier first. A folder includes its own files and those of any
# tier below its own, never a folder of its own tier or above. Test code is exempt.
INNER_ORDER = {
    "game": [
        # builds the one scene from every subsystem; plays the game as a person would
        ["scene", "player"],
        ["screens", "settings", "ads", "services"],  # listen to the rules
        ["rules"],  # decides and announces
        ["collection", "economy"],
        ["block"],  # lays out, lends and animates cubes
        ["persistence", "common"],
    ],
    "engine": [
        ["tween", "input"],
        ["ui", "audio"],
        ["render"],
        ["physics"],
        ["scene"],
        ["tasks"],
        ["app", "time", "resources", "prefs"],
        ["json", "text", "crypto", "random"],
        ["core"],
    ],
}

# Headers generated into the build tree, and the layer they belong to.
GENERATED_HEADERS = {"gpgs_ids.h": "game"}

# Third-party headers (by prefix of the name in <...>) and the only folders that may include
# them: each library is wrapped once. Test code may use the test frameworks.
THIRD_PARTY = [
    # Benchmarks of the window measure against a bare SDL program and wait for the driver.
    ("SDL", "SDL2", ["engine/backend/sdl/", "bench/"]),
    ("GL/", "OpenGL", ["engine/backend/sdl/"]),
    ("epoxy/", "OpenGL (libepoxy)", ["engine/backend/sdl/", "bench/"]),
    ("png.h", "libpng", ["engine/render/"]),
    ("hb.h", "HarfBuzz", ["engine/backend/sdl/"]),
    ("hb-", "HarfBuzz", ["engine/backend/sdl/"]),
    ("harfbuzz/", "HarfBuzz", ["engine/backend/sdl/"]),
    ("vorbis/", "Ogg Vorbis", ["tools/media/sounds/"]),
    ("openssl/", "OpenSSL", ["engine/crypto/"]),
    ("pcre2.h", "PCRE2", ["engine/text/"]),
    ("nlohmann/", "nlohmann-json", ["engine/json/", "engine/prefs/", "sdk/"]),
    ("curl/", "libcurl", ["sdk/"]),
    ("sqlite3.h", "SQLite", ["sdk/"]),
    # The window draws text with it; the media tools draw the designs and icons with it.
    ("ft2build.h", "FreeType", ["engine/backend/sdl/", "tools/media/"]),
    ("freetype/", "FreeType", ["engine/backend/sdl/", "tools/media/"]),
    ("gtest/", "GoogleTest", []),
    ("gmock/", "GoogleMock", []),
    ("benchmark/", "Google Benchmark", ["bench/"]),
]
TEST_FRAMEWORKS = {"GoogleTest", "GoogleMock"}

SCANNED_DIRS = ["engine", "sdk", "game", "app", "bench", "tools"]
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")

DEFAULT_ALLOWLIST = "tools/layer_allowlist.txt"

# --- Where a file sits ----------------------------------------------------------------------

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
TEST_NAME_RE = re.compile(r"(^|_)tests?(_|$)")


@dataclass(frozen=True)
class Place:
    layer: str  # a key of LAYER_MAY_INCLUDE
    folder: str  # engine/game subsystem or backend name; "" where none
    is_test: bool  # test code: *_test.cpp, test helpers, testing/ folders, bench/, tools/


def place_of(path):
    parts = path.split("/")
    stem = os.path.splitext(parts[-1])[0]
    is_test = bool(TEST_NAME_RE.search(stem)) or "testing" in parts[:-1]
    top = parts[0]
    folder = parts[1] if len(parts) > 2 else ""
    if top in ("bench", "tools"):
        return Place(top, "", True)
    if top == "engine" and folder == "backend":
        return Place("backend", parts[2] if len(parts) > 3 else "", is_test)
    return Place(top, folder, is_test)


@dataclass(frozen=True)
class Include:
    file: str
    line: int
    target: str  # as written
    angled: bool


@dataclass(frozen=True)
class Violation:
    include: Include
    rule: str
    inner: bool  # a break of the order inside a layer: the allowlist may excuse it

    def key(self):
        return f"{self.include.file} -> {self.include.target}"

    def __str__(self):
        inc = self.include
        shown = f"<{inc.target}>" if inc.angled else f'"{inc.target}"'
        return f"{inc.file}:{inc.line}: includes {shown}: {self.rule}"


# --- The rules ------------------------------------------------------------------------------


def tier_of(layer, folder):
    for index, tier in enumerate(INNER_ORDER[layer]):
        if folder in tier:
            return index
    return None


def order_text(layer):
    return " → ".join(", ".join(tier) for tier in INNER_ORDER[layer])


def check_third_party(inc, src_path, src):
    for prefix, library, folders in THIRD_PARTY:
        if not inc.target.startswith(prefix):
            continue
        if library in TEST_FRAMEWORKS and src.is_test:
            return None
        if any(src_path.startswith(f) for f in folders):
            return None
        where = ", ".join(folders) if folders else "test code"
        return Violation(inc, f"{library} is wrapped once: only {where} may include it", False)
    return None


def check_project(inc, src_path, src, root):
    if inc.target in GENERATED_HEADERS:
        dst = Place(GENERATED_HEADERS[inc.target], "", False)
    elif os.path.isfile(os.path.join(root, inc.target)):
        dst = place_of(inc.target)
    else:
        return Violation(inc, "not found from the repository root (includes name the path "
                         "from the root, e.g. \"engine/core/log.h\")", False)

    if dst.layer not in LAYER_MAY_INCLUDE:
        return None  # outside the layered code (none today)

    if dst.is_test and not src.is_test:
        return Violation(inc, "test support (testing/ folders, *test* headers) is for tests, "
                         "benchmarks and tools only", False)

    if dst.layer == "backend":
        if src.layer == "backend":
            if src.folder != dst.folder:
                return Violation(inc, "backends are independent of each other", False)
            return None
        if src.is_test and dst.folder == TEST_BACKEND:
            return None
        if src.layer not in ("app", "bench", "tools"):
            return Violation(inc, "only the app chooses a backend (tests may use the headless "
                             f"one): {LAYER_ORDER_TEXT}", False)
        return None

    if dst.layer != src.layer:
        if dst.layer not in LAYER_MAY_INCLUDE[src.layer]:
            return Violation(inc, f"{src.layer}/ may not include {dst.layer}/: "
                             f"{LAYER_ORDER_TEXT}", False)
        return None

    generated = inc.target in GENERATED_HEADERS
    if src.layer not in INNER_ORDER or src.is_test or dst.is_test or generated:
        return None
    if src.folder == dst.folder:
        return None
    src_tier, dst_tier = tier_of(src.layer, src.folder), tier_of(dst.layer, dst.folder)
    for folder, tier in ((src.folder, src_tier), (dst.folder, dst_tier)):
        if tier is None:
            return Violation(inc, f"{src.layer}/{folder}/ has no place in the order inside "
                             f"{src.layer}/: add it to INNER_ORDER in tools/check_layers.py "
                             "and docs/architecture.md", False)
    if dst_tier <= src_tier:
        return Violation(inc, f"{src.layer}/{src.folder}/ may not include "
                         f"{dst.layer}/{dst.folder}/: {order_text(src.layer)}", True)
    return None


def includes_of(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, text in enumerate(f, start=1):
            match = INCLUDE_RE.match(text)
            if match:
                yield Include(path, number, match.group(2).strip(), match.group(1) == "<")


def source_files(root):
    for top in SCANNED_DIRS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def find_violations(root):
    """Every offending include under `root`, and how many includes were read."""
    violations, count = [], 0
    for path in source_files(root):
        src = place_of(path)
        for inc in includes_of(root, path):
            count += 1
            if inc.angled:
                found = check_third_party(inc, path, src)
            else:
                found = check_project(inc, path, src, root)
            if found:
                violations.append(found)
    return violations, count


def read_allowlist(path):
    entries = {}
    if not os.path.exists(path):
        return entries
    with open(path, encoding="utf-8") as f:
        for number, text in enumerate(f, start=1):
            text = text.split("#", 1)[0].strip()
            if text:
                entries[" ".join(text.split())] = number
    return entries


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--allowlist", help=f"default: <root>/{DEFAULT_ALLOWLIST}")
    args = parser.parse_args(argv)
    allowlist_path = args.allowlist or os.path.join(args.root, DEFAULT_ALLOWLIST)
    allowlist_name = os.path.relpath(allowlist_path, args.root)

    violations, count = find_violations(args.root)
    allowed = read_allowlist(allowlist_path)
    failures, excused, used = [], 0, set()
    for v in violations:
        if v.inner and v.key() in allowed:
            excused += 1
            used.add(v.key())
        else:
            failures.append(str(v))
    for key, number in allowed.items():
        if key not in used:
            failures.append(f"{allowlist_name}:{number}: '{key}' no longer breaks the inner "
                            "order (or is no exception the allowlist can hold): delete the line")

    for line in failures:
        print(line)
    verdict = f"{len(failures)} problem(s)" if failures else "clean"
    print(f"check_layers: {count} includes read, {excused} excused by {allowlist_name}, {verdict}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
