#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build a short, fixed number of inputs from a fixed seed, each
# starting from real inputs of its kind found in the tree, so that a change that makes a reader
# crash fails CI and the run costs the same every time. Longer hunts are run by hand (README).
# Usage: run-briefly.sh [BUILD_DIR]; FUZZ_RUNS sets the inputs per target.
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${1:-build-fuzz}
runs=${FUZZ_RUNS:-20000}
targets=("$build_dir"/tools/fuzz/*_fuzz)
if [[ ! -x "${targets[0]}" ]]; then
  echo "no fuzz targets in $build_dir/tools/fuzz (cmake --build --preset fuzz first)" >&2
  exit 1
fi

# Real inputs each target starts from, copied into its corpus.
seed() {
  local name=$1 corpus=$2
  case $name in
    png_fuzz)
      cp assets/textures/HiddenCube.png "$corpus/"
      for icon in assets/icons/hicolor/{48x48,64x64}/apps/*.png; do
        cp "$icon" "$corpus/$(basename "$(dirname "$(dirname "$icon")")").png"
      done ;;
    packed_picture_fuzz)
      # The atlas's start (its header, then packed pixels cut short), and a whole small picture:
      # a 2x2 of four colours, its four pixels as one run of LZ4 literals.
      head -c 16384 assets/textures/CubesSpritesImage.pixels >"$corpus/atlas-start.pixels"
      python3 - "$corpus/small.pixels" <<'PY'
import struct, sys, zlib
packed = bytes([0xF0, 1]) + bytes(range(16))
head = b"LPIX\r\n\x1a\n" + struct.pack("<4I", 1, 2, 2, len(packed))
open(sys.argv[1], "wb").write(head + struct.pack("<I", zlib.crc32(head + packed)) + packed)
PY
      ;;
    script_fuzz) cp tests/window/*.script "$corpus/" ;;
    remote_settings_fuzz)
      cp "assets/Settings/Remote Config Settings.json" "$corpus/settings.json"
      printf '{"RemoteSettings": %s}' "$(cat "assets/Settings/Remote Config Settings.json")" \
        >"$corpus/answer.json" ;;
    collection_import_fuzz)
      printf '%s' '{"collectionList":[{"familyName":"Bakery","familyIndex":1,"_dateDiscovered":638700000000000000,"qty":2},{"familyName":"Fruit Bowl","familyIndex":0,"_dateDiscovered":42,"qty":1}]}' \
        >"$corpus/record.json"
      printf '%s' '<"coinsCount":250,"fragmentsCount":12,"collectionList":[<"familyName":"Bakery","familyIndex":3,"_dateDiscovered":7,"qty":4>],"timeLimits":[],"timeSaved":0,"bonusLevel":2>' \
        >"$corpus/cloud.txt" ;;
    preference_file_fuzz)
      printf '%s\n' '{' '  "version": 1,' '  "checksums": {' '    "a": "00000000"' '  },' \
        '  "values": {' '    "a": {"int": 1},' '    "b": {"float": 0.5},' \
        '    "c": {"string": "x"}' '  }' '}' >"$corpus/store.json" ;;
  esac
}

crashes="$build_dir/fuzz-crashes"
mkdir -p "$crashes"
for target in "${targets[@]}"; do
  name=$(basename "$target")
  # A fresh corpus each time: the inputs found stay out of the tree.
  corpus=$(mktemp -d)
  seed "$name" "$corpus"
  if ! "$target" -seed=1 -runs="$runs" -rss_limit_mb=2048 -max_len=16384 \
      -artifact_prefix="$crashes/$name-" "$corpus" >"$corpus.log" 2>&1; then
    tail -n 60 "$corpus.log" >&2
    echo "fuzz target $name failed; the input that broke it is in $crashes/" >&2
    rm -rf "$corpus"
    exit 1
  fi
  echo "$name: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "$corpus.log" || echo done)"
  rm -rf "$corpus" "$corpus.log"
done
