#!/bin/sh
# The libraries the game opens only when it first needs them (the sound library when the sound
# device opens, the HTTP client at the first fetch) must not be among those the program names
# for ld.so to load at exec: there they and their own dependencies would stand between the
# player and the first frame. Usage: exec_libraries.sh PROGRAM
program="$1"
if ! command -v readelf >/dev/null 2>&1; then
  echo "readelf is not installed; skipped"
  exit 77
fi
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if [ -z "$needed" ]; then
  echo "$program names no libraries at all: not a dynamic program?"
  exit 1
fi
status=0
for late in libSDL2_mixer libcurl; do
  if echo "$needed" | grep -q "^$late"; then
    echo "$program loads $late at exec; it is to be opened when first needed"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "loaded at exec:" $needed
exit $status
