#!/usr/bin/env python3
"""Fails when a tracked C++ file is not formatted as .clang-format says.

    tools/check_format.py [--jobs N]

Prints each file clang-format would change and the command that formats them; the exit status
is 1 when there is any. Only reads: it never rewrites a file.
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PATTERNS = ("*.cpp", "*.h")
BATCH = 64  # files per clang-format process: one process per file costs more than the work
VIOLATION = re.compile(r"^(.+?):\d+:\d+: (?:error|warning): code should be clang-formatted")


def check(batch):
    """The files of the batch clang-format would change, or the error it failed with."""
    result = subprocess.run(["clang-format", "--dry-run", "--Werror", *batch], cwd=ROOT,
                            capture_output=True, text=True)
    files = {m.group(1) for m in map(VIOLATION.match, result.stderr.splitlines()) if m}
    if result.returncode != 0 and not files:
        return set(), result.stderr.strip() or f"clang-format failed ({result.returncode})"
    return files, None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("JOBS", os.cpu_count())))
    args = parser.parse_args()

    start = time.monotonic()
    files = subprocess.run(["git", "-C", ROOT, "ls-files", "--", *PATTERNS], capture_output=True,
                           text=True, check=True).stdout.split()
    batches = [files[i:i + BATCH] for i in range(0, len(files), BATCH)]
    unformatted, errors = set(), []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for found, error in pool.map(check, batches):
            unformatted |= found
            if error:
                errors.append(error)
    seconds = time.monotonic() - start
    for error in errors:
        print(error)
    if unformatted:
        names = sorted(unformatted)
        print("Not formatted as .clang-format says:")
        for name in names:
            print(f"  {name}")
        print("Format them with: clang-format -i " + " ".join(names))
    verdict = f"{len(unformatted)} to format" if unformatted else "formatted"
    if errors:
        verdict += f", clang-format failed {len(errors)} times"
    print(f"format: {len(files)} files, {seconds:.1f} s, {verdict}")
    return 1 if unformatted or errors else 0


if __name__ == "__main__":
    sys.exit(main())
