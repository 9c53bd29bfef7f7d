#!/usr/bin/env bash
# Configures and builds Salvo in build/ (CMake + Ninja, release with debug
# info): the given targets, or everything.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
# CI never debugs its build: the same optimisation without debug info compiles
# and links about a quarter faster (debug info does not change the code).
flags="-O2 -g -DNDEBUG"
[ "${CI:-}" = true ] && flags="-O2 -DNDEBUG"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build --target "$@"
else
  cmake --build build
fi
