#!/usr/bin/env bash
# Builds Salvo with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/, runs the tests there and has the bot play two levels on that
# binary. Any sanitizer report fails the run.
#   tools/sanitize.sh [MODE:LEVEL...]   (default: 0:0 1:0)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=${SANITIZE_JOBS:-$(nproc)}
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALVO_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
cmake --build build-asan -j "$jobs"

# Leaks are suppressed only inside the system's graphics, X11 and D-Bus
# libraries; a leak in our code still fails the run.
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir build-asan -j "$jobs" --output-on-failure

levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(0:0 1:0)
SALVO_BIN=build-asan/src/salvo tools/bot_runs.sh "${levels[@]}"
