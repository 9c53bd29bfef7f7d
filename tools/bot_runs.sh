#!/usr/bin/env bash
# The bot plays gameplay levels headless, each on a fresh store in which only
# gun 0 is owned, and must win them: the trace shows the won sequence and,
# after it, the won panel paying gold and cash into the store.
#   tools/bot_runs.sh [MODE:LEVEL...]   (default: all ten levels)
# SALVO_BIN names another salvo binary to play with (default build/src/salvo).
set -euo pipefail
cd "$(dirname "$0")/.."
salvo=${SALVO_BIN:-build/src/salvo}
# Game seconds a level may take before the run counts as lost.
limit=${BOT_SECONDS:-420}
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(0:0 0:1 0:2 0:3 0:4 1:0 1:1 1:2 1:3 1:4)

failed=0
for entry in "${levels[@]}"; do
  mode=${entry%%:*}
  level=${entry##*:}
  data=$(mktemp -d)
  "$salvo" prefs set Guns0 int 1 --data-dir "$data" > /dev/null
  "$salvo" prefs set ModeNumber int "$mode" --data-dir "$data" > /dev/null
  "$salvo" prefs set "LevelSelection$mode" int "$level" --data-dir "$data" > /dev/null
  trace="$data/trace.jsonl"
  "$salvo" --headless --bot --bot-continue yes --scene GamePlay --trace --seconds "$limit" \
    --data-dir "$data" > "$trace" 2> "$data/log.txt"
  won=$(grep -n '"ev":"animator"' "$trace" | grep '"state":"Victory Idle"' | head -1 | cut -d: -f1 || true)
  paid=""
  if [ -n "$won" ]; then
    after=$(tail -n +"$won" "$trace" | grep '"ev":"store"' || true)
    if echo "$after" | grep -q '"key":"Gold"' && echo "$after" | grep -q '"key":"Cash"'; then
      paid=$(echo "$after" | grep '"key":"Cash"' | tail -1 | sed 's/.*"t":\([0-9.]*\).*/\1/')
    fi
  fi
  if [ -n "$paid" ]; then
    echo "bot: mode $mode level $level won, paid at ${paid} s"
  else
    echo "bot: mode $mode level $level NOT won within $limit s (trace kept in $data)" >&2
    failed=1
    continue
  fi
  rm -rf "$data"
done
exit $failed
