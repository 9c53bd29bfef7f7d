#!/usr/bin/env bash
# The bot plays from the front door, headless, on a fresh store: splash, main
# menu, mode, level, gun, then each level of the mode in a row through the won
# panel's Next, and home. Each level must be won: the trace shows the won
# sequence and, after it, the won panel paying gold and cash into the store;
# the run must end with the bot at home.
#   tools/bot_runs.sh [MODE:LAST...]   (default 0:4 1:4: both modes, all five levels)
# MODE:LAST plays that mode's levels 0 to LAST. The runs go in parallel.
# SALVO_BIN names another salvo binary to play with (default build/src/salvo).
set -euo pipefail
cd "$(dirname "$0")/.."
salvo=${SALVO_BIN:-build/src/salvo}
# Game seconds a level may take before the run counts as lost.
per_level=${BOT_SECONDS:-420}
# A fixed start time: each run repeats to the letter (the daily reward included).
start=${BOT_NOW:-2026-01-05T12:00:00Z}
runs=("$@")
[ ${#runs[@]} -gt 0 ] || runs=(0:4 1:4)
for entry in "${runs[@]}"; do
  [[ $entry =~ ^[0-9]+:[0-4]$ ]] || { echo "bot_runs: '$entry' is not MODE:LAST (LAST 0 to 4)" >&2; exit 2; }
done

# Prints a line per level: won (the won sequence, then the won panel paying
# gold and cash) or not, the game seconds from the level's load, the health
# the HUD showed at the end (the bot traces it) and the continues taken. Fails
# unless all `levels` were won and the bot then ended the run at home.
check_trace() {
  awk -v mode="$1" -v levels="$2" '
    function time_of(line) { sub(/.*"t":/, "", line); sub(/,.*/, "", line); return line + 0 }
    /"ev":"scene"/ && /"name":"GamePlay"/ { start = time_of($0); health = 1; continues = 0 }
    /"ev":"bot"/ && /"health":/ { health = $0; sub(/.*"health":/, "", health); sub(/[,}].*/, "", health) }
    /"ev":"bot"/ && /"tap":"[^"]*ContinueButton"/ && /"taken":true/ { continues++ }
    /"ev":"animator"/ && /"state":"Victory Idle"/ { open = 1; gold = 0; cash = 0; ended = time_of($0); left = health; next }
    open && /"ev":"store"/ && /"key":"Gold"/ { gold = 1 }
    open && /"ev":"store"/ && /"key":"Cash"/ { cash = 1 }
    open && gold && cash {
      open = 0
      printf "bot: mode %d level %d won in %.0f s, health %.2f, continues %d\n", mode, won, ended - start, left, continues
      won++
    }
    /"ev":"bot"/ && /"quit":true/ { home = 1 }
    END {
      if (won < levels) {
        printf "bot: mode %d level %d lost: not won in %.0f s, health %.2f, continues %d\n", mode, won, time_of($0) - start, health, continues
        printf "bot: mode %d: %d of %d levels won\n", mode, won, levels > "/dev/stderr"
        exit 1
      }
      if (!home) { printf "bot: mode %d: all won, but the bot did not end the run at home\n", mode > "/dev/stderr"; exit 1 }
    }' "$3"
}

play() {
  local mode=$1 levels=$2 data=$3
  "$salvo" --headless --bot --bot-mode "$mode" --bot-levels "$levels" --bot-continue yes --trace \
    --now "$start" --seconds $((per_level * levels)) --data-dir "$data" > "$data/trace.jsonl" 2> "$data/log.txt"
}

dirs=()
pids=()
for entry in "${runs[@]}"; do
  mode=${entry%%:*}
  levels=$((${entry##*:} + 1))
  data=$(mktemp -d)
  dirs+=("$data")
  play "$mode" "$levels" "$data" &
  pids+=($!)
done

failed=0
for i in "${!runs[@]}"; do
  entry=${runs[$i]}
  mode=${entry%%:*}
  levels=$((${entry##*:} + 1))
  data=${dirs[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  if [ "$status" -eq 0 ] && check_trace "$mode" "$levels" "$data/trace.jsonl"; then
    rm -rf "$data"
  else
    [ "$status" -eq 0 ] || echo "bot: mode $mode: salvo exited with status $status" >&2
    echo "bot: mode $mode NOT won within $((per_level * levels)) s (trace kept in $data)" >&2
    failed=1
  fi
done
exit $failed
