#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test.
# The window tests need a display: without one they run on a virtual one (Xvfb, Mesa's
# software renderer), as in CI.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DLUMARITH_WERROR=ON "$@" >/dev/null
# JOBS caps the parallelism on a shared machine.
ninja -C "$build_dir" ${JOBS:+-j "$JOBS"}
run=(ctest --test-dir "$build_dir" --output-on-failure -j "${JOBS:-$(nproc)}")
# The window backend's tests and the window test draw through an OpenGL context: without a
# display they get a virtual one, large enough for a portrait window of 540x960 whole.
if [[ -z "${DISPLAY:-}" ]]; then
  run=(xvfb-run -a -s "-screen 0 1600x1200x24" "${run[@]}")
fi
# No sound device is needed: the dummy driver plays into nothing.
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "${run[@]}"
