#!/usr/bin/env python3
"""Runs clang-tidy (checks in .clang-tidy) on the files a change touches, or on every file.

    tools/tidy.py [--build DIR] [--all] [--jobs N] [--fresh]

The change is the last commit against its first parent (for a merge: everything it brings in),
plus whatever is not committed yet. A changed source file is checked as itself; a changed header
through its own .cpp, or else through one file that includes it. Everything is checked with
--all, when .clang-tidy itself changed, or when there is no history to compare with. Needs a
configured and built build folder (compile_commands.json and the generated headers).

A file found clean is remembered in tools/tidy-clean.txt, which is part of the tree, under a key
made of everything its result depends on: its compile command, its own content and that of every
header it includes (the build's dependency record, or the compiler's list where the build has none
or a file is newer than it), the .clang-tidy files that apply to it and clang-tidy's version. The
checkout's folder and the build folder appear in a key only as placeholders (system headers keep
their paths), so a fresh clone elsewhere, as in CI, finds the record as valid as here. An unchanged
file is not analysed again; any change to one of those makes a new key and the file is analysed.
A file with findings is never remembered, so its findings show on every run. --fresh analyses
every file regardless (and remembers those it finds clean).

After a change, run `python3 tools/tidy.py --all` and commit tools/tidy-clean.txt with it. A
stale record only costs time, never coverage: a file whose inputs changed is analysed again. The
record is rewritten after each run, one sorted line a file, with only files that exist and were
found clean; where it cannot be written (a read-only checkout) the run still checks and says so.
It holds one key a file, from the build last used: make it with the default build folder,
configured as tools/test.sh does, which is how CI configures its own.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER_SUFFIXES = (".h", ".hpp", ".inl")
CHECK_EVERYTHING_WHEN_CHANGED = {".clang-tidy", "bench/.clang-tidy"}
RECORD = os.path.join(ROOT, "tools", "tidy-clean.txt")
# Part of every key: change it when what counts as clean changes (how tidy() below reads
# clang-tidy's output), so that nothing judged the old way is taken as clean.
JUDGEMENT = "1"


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


def compile_entries(build):
    """The compile commands of each repository file the build compiles, by relative path."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    units = {}
    for entry in entries:
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        relative = os.path.relpath(path, ROOT)
        if not relative.startswith(".."):
            units.setdefault(relative.replace(os.sep, "/"), []).append(entry)
    return units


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


class Cache:
    """What was found clean, by file, under the key of everything its result depends on."""

    def __init__(self, build, root=ROOT, record=RECORD):
        self.build = os.path.abspath(build)
        self.root = os.path.abspath(root)
        self.path = record
        self.dependencies = self._dependencies()
        self.digests = {}
        self.common = self._common()
        self.placeholders = self._placeholders()
        self.clean = self._read()
        self.writable = True

    def _read(self):
        """The record's files and keys; an unreadable or damaged record is an empty one, which
        only means every file is analysed."""
        clean = {}
        try:
            with open(self.path, encoding="utf-8") as f:
                for line in f:
                    # The key last, since a file's name may hold a space.
                    unit, _, key = line.rstrip("\n").rpartition(" ")
                    if unit and re.fullmatch(r"[0-9a-f]{64}", key):
                        clean[unit] = key
        except (OSError, UnicodeDecodeError):
            return {}
        return clean

    def _placeholders(self):
        """The build folder and the checkout's folder, each as written and as resolved, the
        longest first so that a build folder inside the checkout is named as the build."""
        folders = {}
        for folder, name in ((self.root, "<root>"), (self.build, "<build>")):
            for spelling in (folder, os.path.realpath(folder)):
                folders[spelling] = name
        # A folder only where a path name ends: /work/a must not match in /work/a-b.
        return [(re.compile(re.escape(folder) + r"(?![^/\s\"'=:;,)])"), name)
                for folder, name in sorted(folders.items(), key=lambda f: -len(f[0]))]

    def portable(self, text):
        """The text with the checkout's and the build's folders as placeholders."""
        for pattern, name in self.placeholders:
            text = pattern.sub(name, text)
        return text

    def _dependencies(self):
        """Each object file's inputs as the build last recorded them, with the time of that
        record; only records ninja holds as valid (made by the build that wrote the object)."""
        try:
            out = subprocess.run(["ninja", "-C", self.build, "-t", "deps"], capture_output=True,
                                 text=True, check=True).stdout
        except (OSError, subprocess.CalledProcessError):
            return {}
        records, current = {}, None
        for line in out.splitlines():
            if not line.startswith(" "):
                match = re.match(r"(.+): #deps \d+, deps mtime (\d+) \((\w+)\)$", line)
                current = None
                if match and match.group(3) == "VALID":
                    current = []
                    output = os.path.normpath(os.path.join(self.build, match.group(1)))
                    records[output] = (int(match.group(2)), current)
            elif current is not None and line.strip():
                current.append(os.path.normpath(os.path.join(self.build, line.strip())))
        return records

    def _common(self):
        version = subprocess.run(["clang-tidy", "--version"], capture_output=True,
                                 text=True).stdout
        return version + JUDGEMENT

    def digest(self, path):
        """The file's content hash and modification time, or None when it cannot be read."""
        if path not in self.digests:
            try:
                with open(path, "rb") as f:
                    self.digests[path] = (hashlib.sha256(f.read()).hexdigest(),
                                          os.fstat(f.fileno()).st_mtime_ns)
            except OSError:
                self.digests[path] = None
        return self.digests[path]

    def inputs(self, entry):
        """The files the compile command reads and the time they are known from: the build's
        record when it holds one, else what the compiler lists now (time None)."""
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        output = next((arguments[i + 1] for i, a in enumerate(arguments[:-1]) if a == "-o"), None)
        if output is not None:
            record = self.dependencies.get(os.path.normpath(os.path.join(entry["directory"],
                                                                         output)))
            if record is not None:
                return record
        return None, self._listed_by_compiler(entry["directory"], arguments)

    @staticmethod
    def _listed_by_compiler(directory, arguments):
        dropped_with_value = {"-o", "-MF", "-MT", "-MQ"}
        command, skip = [], False
        for argument in arguments:
            if skip:
                skip = False
            elif argument in dropped_with_value:
                skip = True
            elif argument not in ("-c", "-MD", "-MMD"):
                command.append(argument)
        result = subprocess.run([*command, "-M"], cwd=directory, capture_output=True, text=True)
        if result.returncode != 0:
            return None
        listed = result.stdout.replace("\\\n", " ").split(":", 1)[-1].split()
        return [os.path.normpath(os.path.join(directory, path)) for path in listed]

    def key(self, unit, entries):
        """The key of the file's result, or None when what it depends on is not known: no list
        of its inputs, or a build record older than an input (a file changed since the build,
        which may include headers the record does not name)."""
        parts = [self.common]
        for entry in entries:
            arguments = entry.get("arguments") or shlex.split(entry["command"])
            parts.append(self.portable(json.dumps([entry["directory"], arguments])))
            recorded, inputs = self.inputs(entry)
            if inputs is None:
                return None
            # In the order of the names as keyed, which is the same wherever the checkout is; the
            # compiler may list a header twice.
            for named, path in sorted({(self.portable(path), path) for path in inputs}):
                digest = self.digest(path)
                if digest is None or (recorded is not None and digest[1] > recorded):
                    return None
                parts.append(f"{named} {digest[0]}")
        directory = os.path.dirname(os.path.join(self.root, unit))
        while True:
            config = os.path.join(directory, ".clang-tidy")
            parts.append(f"{self.portable(config)} {(self.digest(config) or ('none',))[0]}")
            if directory == self.root or directory == os.path.dirname(directory):
                break
            directory = os.path.dirname(directory)
        return hashlib.sha256("\n".join(parts).encode()).hexdigest()

    def save(self):
        """Only files that exist, one sorted line each, so that a change to the record reads as
        the files it concerns and merges easily. Written whole to a new file and renamed over the
        old, so an interrupted run leaves the previous record, never half of one."""
        if not self.writable:
            return False
        lines = [f"{unit} {key}\n" for unit, key in sorted(self.clean.items())
                 if os.path.isfile(os.path.join(self.root, unit))]
        temporary = None
        try:
            descriptor, temporary = tempfile.mkstemp(dir=os.path.dirname(self.path),
                                                     prefix=os.path.basename(self.path))
            with os.fdopen(descriptor, "w", encoding="utf-8") as f:
                f.writelines(lines)
            os.chmod(temporary, 0o644)
            os.replace(temporary, self.path)
            return True
        except OSError as error:
            if temporary is not None and os.path.exists(temporary):
                os.unlink(temporary)
            print(f"tidy: could not store what was found clean (this run checks all the same): "
                  f"{error}", file=sys.stderr)
            self.writable = False  # said once, not again for every file
            return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--all", action="store_true", help="check every file")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("JOBS", os.cpu_count())))
    parser.add_argument("--fresh", action="store_true",
                        help="analyse every chosen file, even one remembered as clean")
    args = parser.parse_args()

    units = compile_entries(args.build)
    changed = None if args.all else changed_files()
    if changed is None or CHECK_EVERYTHING_WHEN_CHANGED & set(changed):
        chosen, scope = sorted(units), "every file"
    else:
        chosen, scope = units_for(changed, units), f"the files of the change ({len(changed)} changed)"

    start = time.monotonic()
    cache = Cache(args.build)

    def check(unit):
        """The file's key and clang-tidy's result, or no result when it is remembered clean."""
        key = cache.key(unit, units[unit])
        if key and not args.fresh and cache.clean.get(unit) == key:
            return unit, key, None
        return unit, key, tidy(args.build, unit)[1:]

    failed, analysed = [], 0
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            for unit, key, result in pool.map(check, chosen):
                if result is None:
                    continue
                analysed += 1
                code, output = result
                if code != 0 or output:
                    failed.append(unit)
                    cache.clean.pop(unit, None)
                    print(output or f"{unit}: clang-tidy failed ({code})", flush=True)
                elif key:
                    cache.clean[unit] = key
                    cache.save()  # an interrupted run keeps what it found
    finally:
        cache.save()
    seconds = time.monotonic() - start
    verdict = f"{len(failed)} with findings" if failed else "clean"
    print(f"tidy: {len(chosen)} files, {scope}, {analysed} analysed "
          f"({len(chosen) - analysed} unchanged since found clean), {seconds:.0f} s, {verdict}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
