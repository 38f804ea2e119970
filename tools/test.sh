#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DLUMARITH_WERROR=ON "$@" >/dev/null
# JOBS caps the parallelism on a shared machine.
ninja -C "$build_dir" ${JOBS:+-j "$JOBS"}
ctest --test-dir "$build_dir" --output-on-failure -j "${JOBS:-$(nproc)}"
