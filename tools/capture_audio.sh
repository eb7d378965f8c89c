#!/usr/bin/env bash
# Records what the game plays: a level played by the auto-player under Xvfb, SDL's disk audio
# driver writing the mix to a file, then the sound checker's report of it.
#   tools/capture_audio.sh [LEVEL] [SECONDS] [OUT_DIR]      (defaults: 30, 60, build/capture)
# Needs a built tree (build/) and Xvfb. The recording is 16-bit stereo at 44100 Hz.
set -euo pipefail
level=${1:-30}
seconds=${2:-60}
out=$(realpath -m "${3:-build/capture}")
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
rm -f "$out/capture.raw"
printf '600 shot %s/frame600.png\n1000000 quit\n' "$out" > "$out/script.txt"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 2
cd "$root/build/game"
DISPLAY=$display SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/capture.raw" GLINTROW_DATA_DIR="$out/data" \
    GLINTROW_SCRIPT="$out/script.txt" GLINTROW_LEVEL="$level" GLINTROW_AUTOPLAY=1 GLINTROW_SEED=7 \
    timeout "$((seconds + 2))" ./glintrow > "$out/stdout.txt" 2> "$out/stderr.txt" || true
"$root/build/tools/soundcheck/glintrow_soundcheck" "$out/capture.raw" --raw 44100 --window 5
