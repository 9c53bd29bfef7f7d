#!/usr/bin/env bash
# The windowed frame's cost, measured from outside: the wall time of a
# 660-frame run minus that of a 60-frame run (start-up and the first frames
# cancel out), over 600 frames, best of three, at 1280x720 under xvfb-run.
#   tools/frame_time.sh [-n ROUNDS] [-f FIRST] TARGET [BIN...]
# -f: measure frames FIRST to FIRST+600 instead of 60 to 660 (a level's
# briefing shows for its first 14 s of game time: -f 1500 sees the fight).
# TARGET: `menu` (the main menu), `level:MODE:LEVEL` (0-based; the bot fights
# it with the HUD up) or `scene:NAME`. Several binaries are measured in turn
# within each round (A, B, A, B...), so a loaded machine weighs on all alike.
# Default binary: build/src/salvo. Prints ms per frame for each.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=3
first=60
while [[ ${1:-} == -[nf] ]]; do
  [ "$1" = -n ] && rounds=$2 || first=$2
  shift 2
done
target=${1:?usage: tools/frame_time.sh [-n ROUNDS] menu|level:MODE:LEVEL|scene:NAME [BIN...]}
shift
bins=("$@")
[ ${#bins[@]} -gt 0 ] || bins=(build/src/salvo)
content=$PWD/content

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=()
case $target in
  menu) args=(--scene MainMenu) ;;
  scene:*) args=(--scene "${target#scene:}") ;;
  level:*)
    IFS=: read -r _ mode level <<< "$target"
    [[ $mode =~ ^[0-9]+$ && $level =~ ^[0-9]+$ ]] || { echo "frame_time: '$target' is not level:MODE:LEVEL" >&2; exit 2; }
    prefs=(ModeNumber "$mode" "LevelSelection$mode" "$level" Guns0 1)
    for ((i = 0; i < ${#prefs[@]}; i += 2)); do
      "${bins[0]}" prefs --data-dir "$data" set "${prefs[i]}" int "${prefs[i + 1]}" > /dev/null
    done
    # More levels than one: a won level would otherwise end the run early.
    args=(--scene GamePlay --bot --bot-levels 5 --bot-route no)
    ;;
  *) echo "frame_time: unknown target '$target'" >&2; exit 2 ;;
esac

# Seconds of wall time for a run of N frames.
run() {
  local bin=$1 frames=$2 start end
  start=$(date +%s.%N)
  xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --content "$content" --data-dir "$data" --frames "$frames" \
    "${args[@]}" > /dev/null 2> "$data/log.txt" || { cat "$data/log.txt" >&2; exit 1; }
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

# A first run fills the data folder's caches (navigation meshes and the like).
run "${bins[0]}" 10 > /dev/null
declare -A best
for ((r = 0; r < rounds; r++)); do
  for bin in "${bins[@]}"; do
    short=$(run "$bin" "$first")
    long=$(run "$bin" $((first + 600)))
    ms=$(echo "($long - $short) * 1000 / 600" | bc -l)
    if [ -z "${best[$bin]:-}" ] || (($(echo "$ms < ${best[$bin]}" | bc -l))); then best[$bin]=$ms; fi
  done
done
for bin in "${bins[@]}"; do printf '%s %s: %.2f ms a frame\n' "$target" "$bin" "${best[$bin]}"; done
