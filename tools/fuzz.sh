#!/usr/bin/env bash
# tools/fuzz.sh TARGET SECONDS: builds the libFuzzer targets with clang in
# build-fuzz/ and fuzzes TARGET (content_file, input_script, settings_file,
# remote_body, prefs_args, timeline_file) for SECONDS seconds. An input that crashes it is kept under
# tests/fuzz/cases/TARGET/, where the normal build's ctest reruns it.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 2 ]; then
  echo "usage: tools/fuzz.sh TARGET SECONDS" >&2
  exit 2
fi
target=$1 seconds=$2
cases=tests/fuzz/cases/$target
[ -d "$cases" ] || { echo "no fuzz target '$target' (see tests/fuzz/)" >&2; exit 2; }

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALVO_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz -j "${JOBS:-5}" --target "fuzz_$target"

corpus=build-fuzz/corpus/$target
mkdir -p "$corpus"
# Crash inputs land straight in the kept cases; the corpus grows outside the tree.
ASAN_OPTIONS=detect_leaks=0 "build-fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" \
  -artifact_prefix="$cases/" -timeout=10 "$corpus" "$cases"
