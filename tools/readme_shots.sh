#!/usr/bin/env bash
# The README's pictures, from the real game, headless and deterministic
# (fixed start time and seed; drawn offscreen), scaled to 960 wide:
#   menu.png          the main menu
#   fight-dust.png    the bot fighting DUST's fifth level
#   fight-frost.png   the bot fighting FROST's fifth level
#   won.png           the won panel after the bot wins DUST's first level
#   layout-editor.png the HUD layout editor, opened from the pause card's
#                     OPTIONS (its HUD LAYOUT row)
#   tools/readme_shots.sh [OUT_DIR [BIN]]   (default docs/, build/src/salvo)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs}
bin=${2:-build/src/salvo}
now=2026-01-05T12:00:00Z
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A data folder owning the first gun, at MODE's LEVEL (0-based).
store() {
  local data="$work/$1"
  mkdir -p "$data"
  "$bin" prefs --data-dir "$data" set ModeNumber int "$2" > /dev/null
  "$bin" prefs --data-dir "$data" set "LevelSelection$2" int "$3" > /dev/null
  "$bin" prefs --data-dir "$data" set Guns0 int 1 > /dev/null
  echo "$data"
}

# NAME AT DATA [salvo options...]: the frame at AT seconds, scaled into OUT.
shot() {
  local name=$1 at=$2 data=$3
  shift 3
  "$bin" --headless --now "$now" --data-dir "$data" --screenshot "$work/$name.png" --at "$at" "$@" \
    > /dev/null 2> "$work/$name.log" || { cat "$work/$name.log" >&2; exit 1; }
  [ -f "$work/$name.png" ] || { echo "readme_shots: no picture for $name (no offscreen GL?)" >&2; cat "$work/$name.log" >&2; exit 1; }
  python3 tools/png_scale.py "$work/$name.png" "$out/$name.png" 960
  echo "readme_shots: $out/$name.png"
}

fight=(--scene GamePlay --bot --bot-levels 1 --bot-route no)
shot menu 2 "$(store menu 0 0)" --scene MainMenu
shot fight-dust 25 "$(store dust 0 4)" "${fight[@]}"
shot fight-frost 25 "$(store frost 1 4)" "${fight[@]}"

# The won panel: when it is up in a first run's trace (after the win, and the
# interstitial that follows it once that has closed), and four seconds on.
data=$(store won 0 0)
cp -R "$data" "$work/won-trace"
panel_at=$("$bin" --headless --now "$now" --data-dir "$work/won-trace" --trace --seconds 300 "${fight[@]}" 2>/dev/null \
  | awk 'function t() { line = $0; sub(/.*"t":/, "", line); sub(/,.*/, "", line); return line + 0 }
         won == "" && /"ev":"animator"/ && /"state":"Victory Idle"/ { won = t() + 4 }
         won != "" && closed == "" && /"ev":"ad"/ && /"event":"hidden"/ && /"interstitial"/ { closed = t() }
         END { if (won != "") print (closed != "" ? closed : won) + 4 }')
[ -n "$panel_at" ] || { echo "readme_shots: the bot did not win DUST's first level" >&2; exit 1; }
shot won "$panel_at" "$data" "${fight[@]}"

# The layout editor: once the bot has closed the briefing, pause, and once
# the interstitial that pausing shows has closed (5 s), open OPTIONS and its
# HUD LAYOUT row.
cat > "$work/editor.jsonl" <<'LINES'
{"at": 20, "tap": "Canvas/GamePlay/PauseButton"}
{"at": 27, "tap": "Canvas/Paused/Background/Options"}
{"at": 28, "tap": "Canvas/Options/Card/EditHud/Go"}
LINES
shot layout-editor 30 "$(store editor 0 1)" "${fight[@]}" --input "$work/editor.jsonl"
