#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need (only the missing ones).
set -euo pipefail
packages=(
    cmake g++ make pkg-config
    libsdl2-dev libgl-dev libpng-dev libjpeg-dev zlib1g-dev libfreetype-dev libogg-dev libvorbis-dev
    libgtest-dev googletest libbenchmark-dev
    clang
    fonts-dejavu-core fonts-urw-base35 fonts-comfortaa fonts-dancingscript
    xvfb xdotool x11-utils
    python3-pyftpdlib
)
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

installed() { dpkg -s "$1" >/dev/null 2>&1; }
known() { [ -n "$(apt-cache show "$1" 2>/dev/null | head -1)" ]; }

missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done

# clang's runtime (libFuzzer and the sanitizers) carries clang's version in its name on some
# releases: take the unversioned package, else the one of the clang this release installs.
runtime_candidates() {
    echo libclang-rt-dev
    apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/libclang-rt-\1-dev/p'
}
runtime=""
for p in $(runtime_candidates); do
    if installed "$p"; then runtime="$p"; break; fi
done
updated=0
if [ -z "$runtime" ]; then
    $sudo apt-get update -qq
    updated=1
    for p in $(runtime_candidates); do
        if known "$p"; then runtime="$p"; missing+=("$p"); break; fi
    done
    if [ -z "$runtime" ]; then
        echo "install_deps: this release has no clang runtime package; the fuzzer build will be skipped"
    fi
fi

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
if [ "$updated" -eq 0 ]; then $sudo apt-get update -qq; fi
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
