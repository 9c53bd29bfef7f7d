#!/usr/bin/env bash
# Smoke run of the start-up chain: headless, 5 s, must end in the main menu.
set -euo pipefail
cd "$(dirname "$0")/.."
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
trace="$data/trace.jsonl"
build/src/salvo --headless --trace --seconds 5 --data-dir "$data" > "$trace"
last_scene=$(grep '"ev":"scene"' "$trace" | tail -1)
echo "last scene line: $last_scene"
grep -q '"name":"Splash"' "$trace" || { echo "smoke: never entered Splash" >&2; exit 1; }
echo "$last_scene" | grep -q '"name":"MainMenu"' || { echo "smoke: did not reach MainMenu" >&2; exit 1; }
echo "smoke: start-up chain reached MainMenu"
