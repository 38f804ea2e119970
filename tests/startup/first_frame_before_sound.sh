#!/bin/sh
# The first frame does not wait for the sound device: the device opens after it is shown, and
# the sound still comes (the dummy device stands in for a sound card).
# Usage: first_frame_before_sound.sh PROGRAM
program="$1"
if [ -z "$DISPLAY" ]; then
  echo "no display; skipped"
  exit 77
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$data" SDL_AUDIODRIVER=dummy \
  "$program" --frames 20 --size 640x360 || { echo "the program failed"; exit 1; }
log=$(find "$data" -name lumarith.log | head -n 1)
first=$(grep -n "First frame shown" "$log" | head -n 1 | cut -d: -f1)
sound=$(grep -n "Sound: the device is open" "$log" | head -n 1 | cut -d: -f1)
if [ -z "$first" ] || [ -z "$sound" ]; then
  echo "the log lacks the first frame or the open sound device:"; cat "$log"; exit 1
fi
if [ "$sound" -lt "$first" ]; then
  echo "the sound device opened before the first frame was shown:"; cat "$log"; exit 1
fi
echo "first frame on line $first of the log, the sound device open on line $sound"
