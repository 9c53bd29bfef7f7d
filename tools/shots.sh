#!/usr/bin/env bash
# Deterministic headless screenshots for comparing how the game looks: the
# main menu, and level 5 of each mode with the bot fighting, at fixed times.
#   tools/shots.sh OUT_DIR [BIN]   (default build/src/salvo)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: tools/shots.sh OUT_DIR [BIN]}
bin=${2:-build/src/salvo}
mkdir -p "$out"
content=$PWD/content
shot() {
  local name=$1 at=$2 data=$3
  shift 3
  "$bin" --headless --content "$content" --data-dir "$data" --now 2026-01-05T12:00:00Z \
    --screenshot "$out/$name.png" --at "$at" "$@" > /dev/null 2> "$data/log.txt" \
    || { cat "$data/log.txt" >&2; exit 1; }
}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shot menu 2 "$data" --scene MainMenu
for mode in 0 1; do
  level_data="$data/mode$mode"
  mkdir -p "$level_data"
  for kv in "ModeNumber $mode" "LevelSelection$mode 4" "Guns0 1"; do
    set -- $kv
    "$bin" prefs --data-dir "$level_data" set "$1" int "$2" > /dev/null
  done
  for at in 3 12 25; do
    shot "fight-mode$mode-at$at" "$at" "$level_data" --scene GamePlay --bot --bot-levels 1 --bot-route no
  done
done
ls "$out"
