#!/usr/bin/env bash
# Plays a script in a real window: lumarith, a script, a folder for its screenshots, then any
# further options for lumarith. Each run starts from an empty user data folder, so it plays the
# same every time. Without a display the test is skipped (exit 77): tools/test.sh gives it one.
set -euo pipefail
lumarith=$1
script=$2
out=$3
shift 3
if [[ -z "${DISPLAY:-}" ]]; then
  echo "No display to open a window on: skipped (run the tests under xvfb-run)"
  exit 77
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
cd "$out"
XDG_DATA_HOME="$data" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
  "$lumarith" --windowed "$@" --script "$script"
