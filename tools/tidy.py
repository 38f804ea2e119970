#!/usr/bin/env python3
"""Runs clang-tidy (checks in .clang-tidy) on the files a change touches.

    tools/tidy.py [--build DIR] [--all] [--jobs N]

The change is the last commit against its first parent (for a merge: everything it brings in),
plus whatever is not committed yet. A changed source file is checked as itself; a changed header
through its own .cpp, or else through one file that includes it. Everything is checked with
--all, when .clang-tidy itself changed, or when there is no history to compare with. Needs a
configured and built build folder (compile_commands.json and the generated headers).
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER_SUFFIXES = (".h", ".hpp", ".inl")
CHECK_EVERYTHING_WHEN_CHANGED = {".clang-tidy", "bench/.clang-tidy"}


def git(*args):
    return subprocess.run(["git", "-C", ROOT, *args], capture_output=True, text=True, check=True).stdout


def changed_files():
    """Repository-relative paths of the change, or None when there is nothing to compare with."""
    try:
        git("rev-parse", "--verify", "--quiet", "HEAD^1")
        committed = git("diff", "--name-only", "--diff-filter=d", "HEAD^1", "HEAD").split()
        pending = git("diff", "--name-only", "--diff-filter=d", "HEAD").split()
        untracked = git("ls-files", "--others", "--exclude-standard").split()
    except (OSError, subprocess.CalledProcessError):
        return None
    return sorted(set(committed + pending + untracked))


def translation_units(build):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    units = set()
    for entry in entries:
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        relative = os.path.relpath(path, ROOT)
        if not relative.startswith(".."):
            units.add(relative.replace(os.sep, "/"))
    return sorted(units)


def includes(unit, header):
    with open(os.path.join(ROOT, unit), encoding="utf-8", errors="replace") as f:
        return f'#include "{header}"' in f.read()


def units_for(changed, units):
    unit_set = set(units)
    chosen = set()
    for path in changed:
        if path in unit_set:
            chosen.add(path)
        elif path.endswith(HEADER_SUFFIXES):
            own = os.path.splitext(path)[0] + ".cpp"
            if own in unit_set:
                chosen.add(own)
            else:
                chosen.update(next(([u] for u in units if includes(u, path)), []))
    return sorted(chosen)


def tidy(build, unit):
    result = subprocess.run(["clang-tidy", "-p", build, "--quiet", unit], cwd=ROOT,
                            capture_output=True, text=True)
    noise = ("warnings generated", "warning generated", "Suppressed ", "Use -header-filter",
             "NOLINT")
    err = "\n".join(l for l in result.stderr.splitlines() if not any(n in l for n in noise))
    return unit, result.returncode, (result.stdout + err).strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--all", action="store_true", help="check every file")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("JOBS", os.cpu_count())))
    args = parser.parse_args()

    units = translation_units(args.build)
    changed = None if args.all else changed_files()
    if changed is None or CHECK_EVERYTHING_WHEN_CHANGED & set(changed):
        chosen, scope = units, "every file"
    else:
        chosen, scope = units_for(changed, units), f"the files of the change ({len(changed)} changed)"

    start = time.monotonic()
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for unit, code, output in pool.map(lambda u: tidy(args.build, u), chosen):
            if code != 0 or output:
                failed.append(unit)
                print(output or f"{unit}: clang-tidy failed ({code})", flush=True)
    seconds = time.monotonic() - start
    verdict = f"{len(failed)} with findings" if failed else "clean"
    print(f"tidy: {len(chosen)} files, {scope}, {seconds:.0f} s, {verdict}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
