#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need (only the missing ones).
set -euo pipefail
packages=(
    cmake g++ make pkg-config
    libsdl2-dev libgl-dev libpng-dev libjpeg-dev zlib1g-dev libfreetype-dev libogg-dev libvorbis-dev
    libgtest-dev googletest libbenchmark-dev
    clang libclang-rt-14-dev
    fonts-dejavu-core fonts-urw-base35 fonts-comfortaa fonts-dancingscript
    xvfb xdotool x11-utils
)
missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
