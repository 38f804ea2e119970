#!/usr/bin/env bash
# Runs each test binary of a build once as one process, every test in its order, as a developer
# does with `build/game_tests`. ctest runs each test in a process of its own, so a test that
# leans on what ran before it (or leaves the process in a state that breaks a later test) passes
# there and fails here. Expects a built tree: BUILD_DIR (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
mapfile -t binaries < <(find "$build_dir" -path "$build_dir/CMakeFiles" -prune -o \
                          -name '*_tests' -type f -executable -print | sort)
if [[ ${#binaries[@]} -eq 0 ]]; then
  echo "no test binaries under $build_dir" >&2
  exit 1
fi
# The backend's tests draw through an OpenGL context: without a display they get a virtual one.
run=()
if [[ -z "${DISPLAY:-}" ]]; then
  run=(xvfb-run -a -s "-screen 0 1600x1200x24")
fi
failed=()
for binary in "${binaries[@]}"; do
  echo "== $binary, as one process"
  # Only the summary and any failure: the per-test output is ctest's.
  if ! SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "${run[@]}" "$binary" --gtest_brief=1; then
    failed+=("$binary")
  fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "failed as one process: ${failed[*]}" >&2
  exit 1
fi
