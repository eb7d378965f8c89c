#!/usr/bin/env bash
# Builds the game and every test, runs them, then builds and runs the tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLINTROW_SANITIZE=ON -DGLINTROW_BENCH=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j"$jobs"

# Short runs of the fuzzers of the files the game reads (libFuzzer needs clang and its runtime).
probe=$(mktemp -d)
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
    'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' > "$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1; then
    rm -rf "$probe"
    echo "fuzzers: skipped, clang's libFuzzer runtime is not installed (see tools/install_deps.sh)"
    exit 0
fi
rm -rf "$probe"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DGLINTROW_FUZZ=ON \
    -DGLINTROW_BENCH=OFF
cmake --build build-fuzz -j"$jobs" --target level_fuzz sound_fuzz conv_fuzz hog_fuzz inv_fuzz mj_til_fuzz config_txt_fuzz config_bin_fuzz match_fuzz highscores_fuzz crosspromo_fuzz ftp_reply_fuzz
build-fuzz/tests/fuzz/level_fuzz -runs=20000 build-fuzz/tests/fuzz/corpus > build-fuzz/level_fuzz.log 2>&1 \
    || { tail -40 build-fuzz/level_fuzz.log; exit 1; }
echo "level fuzzer: 20000 runs, no fault"
# the Ogg Vorbis library keeps a few bytes of its own when it gives up on a garbled header: those
# leaks are listed in the suppression file, every other leak stops the run
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=tests/fuzz/sound_fuzz.supp build-fuzz/tests/fuzz/sound_fuzz -runs=4000 -max_len=65536 build-fuzz/tests/fuzz/sound_corpus \
    > build-fuzz/sound_fuzz.log 2>&1 || { tail -40 build-fuzz/sound_fuzz.log; exit 1; }
echo "sound fuzzer: 4000 runs, no fault"
build-fuzz/tests/fuzz/conv_fuzz -runs=20000 build-fuzz/tests/fuzz/conv_corpus > build-fuzz/conv_fuzz.log 2>&1 \
    || { tail -40 build-fuzz/conv_fuzz.log; exit 1; }
echo "conversation fuzzer: 20000 runs, no fault"
build-fuzz/tests/fuzz/hog_fuzz -runs=20000 -max_len=16384 build-fuzz/tests/fuzz/hog_corpus > build-fuzz/hog_fuzz.log 2>&1 \
    || { tail -40 build-fuzz/hog_fuzz.log; exit 1; }
echo "scene script fuzzer: 20000 runs, no fault"
build-fuzz/tests/fuzz/inv_fuzz -runs=4000 -max_len=16384 build-fuzz/tests/fuzz/inv_corpus > build-fuzz/inv_fuzz.log 2>&1 \
    || { tail -40 build-fuzz/inv_fuzz.log; exit 1; }
echo "inventory folder fuzzer: 4000 runs, no fault"
build-fuzz/tests/fuzz/mj_til_fuzz -runs=20000 -max_len=16384 build-fuzz/tests/fuzz/mj_til_corpus > build-fuzz/mj_til_fuzz.log 2>&1 \
    || { tail -40 build-fuzz/mj_til_fuzz.log; exit 1; }
echo "mahjong layout fuzzer: 20000 runs, no fault"
mkdir -p build-fuzz/tests/fuzz/crosspromo_corpus
printf 'GR2 https://example.org/\r\nGR7 http://a/\r\n' > build-fuzz/tests/fuzz/crosspromo_corpus/two
build-fuzz/tests/fuzz/crosspromo_fuzz -runs=20000 build-fuzz/tests/fuzz/crosspromo_corpus > build-fuzz/crosspromo_fuzz.log 2>&1 \
    || { tail -40 build-fuzz/crosspromo_fuzz.log; exit 1; }
echo "promotion list fuzzer: 20000 runs, no fault"
mkdir -p build-fuzz/tests/fuzz/ftp_corpus
printf '220-Welcome\r\n220 ready\r\n331 password\r\n230 in\r\n200 binary\r\n250 ok\r\n227 Entering Passive Mode (127,0,0,1,19,137).\r\n150 go\r\n226 done\r\n' \
    > build-fuzz/tests/fuzz/ftp_corpus/session
build-fuzz/tests/fuzz/ftp_reply_fuzz -runs=20000 -max_len=4096 build-fuzz/tests/fuzz/ftp_corpus > build-fuzz/ftp_reply_fuzz.log 2>&1 \
    || { tail -40 build-fuzz/ftp_reply_fuzz.log; exit 1; }
echo "FTP reply fuzzer: 20000 runs, no fault"

# The configuration and match-save fuzzers start from the files a short headless game writes.
seeds=build-fuzz/seeds
rm -rf "$seeds" && mkdir -p "$seeds/run" "$seeds/config_txt" "$seeds/config_bin" "$seeds/match" "$seeds/highscores"
printf '2 quit\n' > "$seeds/script.txt"
(cd build/game && GLINTROW_HEADLESS=1 GLINTROW_DATA_DIR="$PWD/../../$seeds/run" \
    GLINTROW_SCRIPT="$PWD/../../$seeds/script.txt" GLINTROW_LEVEL=2 ./glintrow > /dev/null 2>&1)
{ printf '\004'; cat "$seeds/run/config.txt"; } > "$seeds/config_txt/default"
cp "$seeds/run/config.bin" "$seeds/config_bin/default"
cp "$seeds/run/highscores.dat" "$seeds/highscores/default"
{ printf '\130\070'; cat "$seeds/run/player0/match.mtc" "$seeds/run/player0/match2.mtc"; } > "$seeds/match/both"
for f in config_txt config_bin match highscores; do
    build-fuzz/tests/fuzz/${f}_fuzz -runs=20000 "$seeds/$f" > build-fuzz/${f}_fuzz.log 2>&1 \
        || { tail -40 build-fuzz/${f}_fuzz.log; exit 1; }
    echo "${f} fuzzer: 20000 runs, no fault"
done
