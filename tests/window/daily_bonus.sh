#!/usr/bin/env bash
# A returning player in a real window: lumarith, a folder for the screenshots, then any further
# options. The first start and a start on the next day share one user data folder; the clock is
# set by --dev-now, so the days are the same on every run. Without a display the test is
# skipped (exit 77): tools/test.sh gives it one.
set -euo pipefail
lumarith=$1
out=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z "${DISPLAY:-}" ]]; then
  echo "No display to open a window on: skipped (run the tests under xvfb-run)"
  exit 77
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
cd "$out"
run() {
  XDG_DATA_HOME="$data" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
    "$lumarith" --windowed "$@"
}
run --dev --dev-now 2027-01-02T09:30 "$@" --script "$here/daily_bonus_first_day.script"
run --dev --dev-now 2027-01-03T08:15 "$@" --script "$here/daily_bonus_next_day.script"
