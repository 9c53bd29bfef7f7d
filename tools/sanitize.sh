#!/usr/bin/env bash
# Builds Salvo with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/, runs the tests there and has the bot play two levels on that
# binary. Any sanitizer report fails the run.
#   tools/sanitize.sh [MODE:LAST...]   (default: 0:0 1:0, the first level of each mode)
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
# libraries; a leak in our code still fails the run. Those libraries are
# unloaded before the leak check, which would leave their frames nameless
# for the suppressions: preloaded, they stay until exit (every Mesa driver
# is the one file swrast_dri.so names); verify_asan_link_order=0 lets them
# come before the sanitizer's runtime.
libdir=/usr/lib/$(gcc -print-multiarch)
preload=()
for lib in libGL.so.1 libGLX.so.0 libGLX_mesa.so.0 libGLdispatch.so.0 libglapi.so.0 libEGL.so.1 \
    libEGL_mesa.so.0 libgbm.so.1 dri/swrast_dri.so libX11.so.6 libdbus-1.so.3; do
  if [ -e "$libdir/$lib" ]; then preload+=("$libdir/$lib"); fi
done
export LD_PRELOAD="${preload[*]}"
export ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir build-asan -j "$jobs" --output-on-failure

levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(0:0 1:0)
SALVO_BIN=build-asan/src/salvo tools/bot_runs.sh "${levels[@]}"
