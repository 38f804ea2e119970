#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the game needs.
# Safe to run again: it asks apt only for what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev libpcre2-dev nlohmann-json3-dev libglm-dev libcurl4-openssl-dev
  clang libclang-rt-14-dev clang-format clang-tidy python3
  # The window, its drawing, text (FreeType rasterises, HarfBuzz shapes) and sound, and
  # pictures on disk.
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libfreetype-dev libharfbuzz-dev libpng-dev libgl1-mesa-dri
  # The design atlas's packed pixels.
  liblz4-dev
  # The media tools' sources: the design pictures and the interface's two type faces.
  fonts-noto-color-emoji fonts-quicksand fonts-inter
  # The sound tool writes the music as Ogg Vorbis.
  libvorbis-dev
  # Window tests and screenshots: a virtual display, a pointer to click with, shader checks.
  xvfb xauth xdotool glslang-tools
  # The window bench watches and taps windows as an X client (shared-memory reads, XTest, damage).
  libx11-dev libxext-dev libxtst-dev libxdamage-dev
  # Locale data, so that dates read in the player's own locale can be tested.
  locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
