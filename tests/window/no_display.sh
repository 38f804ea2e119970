#!/usr/bin/env bash
# Without any display the game says so and leaves with a failure status, never running unseen
# or crashing. Argument: lumarith.
set -uo pipefail
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$data" \
  XDG_DATA_HOME="$data" timeout 60 "$1" 2>&1)
status=$?
if [[ $status -ne 1 ]]; then
  echo "expected exit status 1, got $status: $output"
  exit 1
fi
grep -q "cannot start its window: no display" <<<"$output" || {
  echo "no clear message: $output"
  exit 1
}
