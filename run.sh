#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
tools/build.sh salvo >&2
exec build/src/salvo "$@"
