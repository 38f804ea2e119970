#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that everything a desktop needs is there and
# that the installed program finds its content under the prefix. Arguments: the cmake program
# and the build folder.
set -euo pipefail
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install check failed: $*" >&2; exit 1; }
[[ -x "$prefix/bin/lumarith" ]] || fail "no bin/lumarith"
[[ -f "$prefix/share/lumarith/assets/Cubes/CubesCollection.json" ]] || fail "no content"
desktop="$prefix/share/applications/lumarith.desktop"
[[ -f "$desktop" ]] || fail "no desktop entry"
grep -qx "Exec=$prefix/bin/lumarith" "$desktop" || fail "the desktop entry runs $(grep Exec "$desktop")"
grep -qx "Icon=lumarith" "$desktop" || fail "the desktop entry names no icon"
for size in 16 24 32 48 64 128 256 512; do
  [[ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/lumarith.png" ]] || fail "no ${size}px icon"
done
"$prefix/bin/lumarith" --version | grep -q "^lumarith [0-9]" || fail "--version"

if [[ -z "${DISPLAY:-}" ]]; then
  echo "No display: the installed program's start is not checked"
  exit 0
fi
data=$(mktemp -d)
log=$(XDG_DATA_HOME="$data" SDL_AUDIODRIVER=dummy "$prefix/bin/lumarith" --frames 2 2>&1) || {
  rm -rf "$data"
  fail "the installed program did not run: $log"
}
rm -rf "$data"
grep -q "Content from $prefix/share/lumarith/assets" <<<"$log" ||
  fail "the installed program did not take its content from the prefix: $log"
echo "Installed and started from $prefix"
