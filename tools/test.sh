#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DLUMARITH_WERROR=ON "$@" >/dev/null
# JOBS caps the parallelism on a shared machine.
ninja -C "$build_dir" ${JOBS:+-j "$JOBS"}
# The window backend's tests draw through an OpenGL context: they get a virtual display.
xvfb-run -a -s "-screen 0 1280x720x24" \
  ctest --test-dir "$build_dir" --output-on-failure -j "${JOBS:-$(nproc)}"
