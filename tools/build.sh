#!/usr/bin/env bash
# Configures and builds Salvo in build/ (CMake + Ninja, release with debug info).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
