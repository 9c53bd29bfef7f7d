#!/usr/bin/env bash
# Configures and builds Salvo in build/ (CMake + Ninja, release with debug
# info): the given targets, or everything.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build --target "$@"
else
  cmake --build build
fi
