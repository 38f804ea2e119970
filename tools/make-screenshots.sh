#!/usr/bin/env bash
# Makes docs/screenshots with the game's scripted mode, in a landscape (1280x720) and a portrait
# (540x960) window on a virtual display, with multisampling on for the pictures' sake.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
ninja -C "$build" lumarith >/dev/null
out=$(pwd)/docs/screenshots
mkdir -p "$out"
for shape in landscape:1280x720 portrait:540x960; do
  name=${shape%%:*}
  size=${shape##*:}
  work=$(mktemp -d)
  (cd "$work" &&
    XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
      "$OLDPWD/$build/lumarith" --windowed --size "$size" --msaa 4 --game StandardGame \
      --script "$OLDPWD/tools/screenshots/in-game.script")
  for shot in "$work"/*.png; do
    cp "$shot" "$out/$name-$(basename "$shot")"
  done
  rm -rf "$work"
  # Cube Builder in play: its block built up batch by batch.
  work=$(mktemp -d)
  (cd "$work" &&
    XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
      "$OLDPWD/$build/lumarith" --windowed --size "$size" --msaa 4 --game CubeBuilder \
      --script "$OLDPWD/tools/screenshots/cube-builder.script")
  for shot in "$work"/*.png; do
    cp "$shot" "$out/$name-$(basename "$shot")"
  done
  rm -rf "$work"
  # The road from the main menu: the menus, pause, settings and the end of a won game.
  work=$(mktemp -d)
  (cd "$work" &&
    XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
      "$OLDPWD/$build/lumarith" --windowed --size "$size" --msaa 4 \
      --script "$OLDPWD/tools/screenshots/road.script")
  for shot in "$work"/*.png; do
    cp "$shot" "$out/$name-$(basename "$shot")"
  done
  rm -rf "$work"
done
ls "$out"
