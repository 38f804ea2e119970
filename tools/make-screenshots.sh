#!/usr/bin/env bash
# Makes docs/screenshots with the game's scripted mode, in a landscape (1280x720) and a portrait
# (540x960) window on a virtual display, with multisampling on for the pictures' sake. Each run
# starts from an empty data folder, so every picture shows a first play.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
ninja -C "$build" lumarith >/dev/null
root=$(pwd)
out=$root/docs/screenshots
mkdir -p "$out"

# shoot SHAPE SIZE SCRIPT [ARGUMENTS...]: runs tools/screenshots/SCRIPT and keeps its PNGs as
# docs/screenshots/SHAPE-<name>.png; `data` names a data folder to start from, else it is empty.
shoot() {
  local shape=$1 size=$2 script=$3
  shift 3
  local work
  work=$(mktemp -d)
  (cd "$work" &&
    XDG_DATA_HOME="${data:-$work/data}" SDL_AUDIODRIVER=dummy \
      xvfb-run -a -s "-screen 0 1280x1024x24" \
      "$root/$build/lumarith" --windowed --size "$size" --msaa 4 "$@" \
      --script "$root/tools/screenshots/$script")
  for shot in "$work"/*.png; do
    cp "$shot" "$out/$shape-$(basename "$shot")"
  done
  rm -rf "$work"
}

for shape in landscape:1280x720 portrait:540x960; do
  name=${shape%%:*}
  size=${shape##*:}
  shoot "$name" "$size" in-game.script --game StandardGame
  # Picture Search in play: face-down, a cube turned up, a wrong pair on show.
  shoot "$name" "$size" picture-search.script --game PictureSearch
  # Match It in play: its target, bar, passes and the missed-it flash.
  shoot "$name" "$size" match-it.script --game MatchIt
  # Cube Builder in play: its block built up batch by batch.
  shoot "$name" "$size" cube-builder.script --game CubeBuilder
  # The road from the main menu: the menus, pause, settings and the end of a won game.
  shoot "$name" "$size" road.script
  # A returning player's daily bonus: a first start, then the next day in the same data folder.
  bonus=$(mktemp -d)
  (cd "$bonus" &&
    XDG_DATA_HOME="$bonus/data" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
      "$root/$build/lumarith" --windowed --size "$size" --dev --dev-now 2027-01-02T09:30 \
      --frames 200)
  data=$bonus/data shoot "$name" "$size" daily-bonus.script --dev --dev-now 2027-01-03T08:15
  rm -rf "$bonus"
  # The compendium: a design bought, its window, a purchase refused, a locked family's page.
  shoot "$name" "$size" compendium.script
done
ls "$out"
