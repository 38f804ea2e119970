#!/usr/bin/env bash
# Regenerates every committed medium from its sources: the design atlas and the face-down look
# (from the cube catalogue and the emoji font), the interface sheet, and the sounds.
#
#   tools/make-media.sh           regenerate into assets/
#   tools/make-media.sh --check   regenerate twice into temporary folders and compare: both runs
#                                 must be identical to each other and to what is committed
#
# Builds the media tools in their own build folder (MEDIA_BUILD_DIR, default build-media).
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
case "${1:-}" in
  --check) check=1 ;;
  "") ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

tools/install-packages.sh
build_dir=${MEDIA_BUILD_DIR:-build-media}
cmake -S . -B "$build_dir" -G Ninja -DLUMARITH_MEDIA_TOOLS=ON -DLUMARITH_BENCH=OFF >/dev/null

targets=(lumarith_make_atlas lumarith_make_interface)
# The sound tool is its own piece; it is made here whenever the tree has it.
if ninja -C "$build_dir" -t targets all | grep -q '^lumarith_make_sounds:'; then
  targets+=(lumarith_make_sounds)
fi
ninja -C "$build_dir" -j "${MEDIA_JOBS:-8}" "${targets[@]}"

tool() { find "$build_dir" -name "$1" -type f -perm -u+x -print -quit; }
atlas=$(tool lumarith_make_atlas)
interface=$(tool lumarith_make_interface)
sounds=$(tool lumarith_make_sounds)

# generate TEXTURES SOUNDS: every medium into these two folders.
generate() {
  "$atlas" assets --out "$1"
  "$interface" "$1"
  if [[ -n $sounds ]]; then
    "$sounds" "$2"
  else
    echo "make-media: no lumarith_make_sounds in this tree; the sounds are left as they are"
  fi
}

if ((check == 0)); then
  generate assets/textures assets/sounds
  exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for run in first second; do
  mkdir -p "$scratch/$run/textures" "$scratch/$run/sounds"
  generate "$scratch/$run/textures" "$scratch/$run/sounds" >/dev/null
done
status=0
if ! diff -r "$scratch/first" "$scratch/second"; then
  echo "make-media: two runs differ" >&2
  status=1
fi
for made in "$scratch"/first/textures/* "$scratch"/first/sounds/*; do
  [[ -e $made ]] || continue
  committed=assets/${made#"$scratch"/first/}
  if ! cmp -s "$made" "$committed"; then
    echo "make-media: $committed is not what the tools make (run tools/make-media.sh)" >&2
    status=1
  fi
done
((status == 0)) && echo "make-media: two runs are identical and match the committed media"
exit $status
