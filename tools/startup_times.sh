#!/usr/bin/env bash
# Start-up to the first frame of the main menu, best of N, for one or more
# salvo binaries taking turns in the same run (an A/B on one machine state):
#   tools/startup_times.sh [-n N] [BINARY...]   (default: build/src/salvo, N 7)
# Each binary runs `--scene MainMenu --frames 1` headless and windowed (under
# Xvfb at 1280x720, when xvfb-run is there), on a data folder it has already
# started on once (a returning player: caches filled) and on a fresh one.
# `process` is the wall time from launch to exit; binaries that know
# --startup-times also give their own total to the end of the first frame
# and each phase (best of N each).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=7
if [ "${1:-}" = "-n" ]; then rounds=$2; shift 2; fi
binaries=("$@")
[ ${#binaries[@]} -gt 0 ] || binaries=(build/src/salvo)
for b in "${binaries[@]}"; do [ -x "$b" ] || { echo "startup_times: no binary $b" >&2; exit 2; }; done
# Inside Xvfb (below) the script runs again for the windowed runs alone.
inner=${STARTUP_TIMES_INNER:-}
if [ -n "$inner" ]; then work=$inner; else work=$(mktemp -d); trap 'rm -rf "$work"' EXIT; fi

# Runs every binary `rounds` times in turn in one mode; appends JSON lines
# {"binary", "mode", "data", "process", "phases"} to $work/runs.jsonl.
measure() {
  local mode=$1; shift
  local flags=(--scene MainMenu --frames 1 "$@")
  local i=0 b
  for b in "${binaries[@]}"; do
    i=$((i + 1))
    rm -rf "$work/warm$i"
    "$b" "${flags[@]}" --data-dir "$work/warm$i" >/dev/null 2>"$work/err" ||
      { echo "startup_times: $b does not start ($mode):" >&2; cat "$work/err" >&2; exit 1; }
  done
  local round data times help start end
  for round in $(seq "$rounds"); do
    i=0
    for b in "${binaries[@]}"; do
      i=$((i + 1))
      for data in warm fresh; do
        local dir="$work/$data$i"
        [ "$data" = fresh ] && rm -rf "$dir"
        times=()
        help=$("$b" --help 2>&1 || true)
        [[ $help == *--startup-times* ]] && times=(--startup-times)
        start=$(date +%s%N)
        "$b" "${flags[@]}" "${times[@]}" --data-dir "$dir" >/dev/null 2>"$work/err"
        end=$(date +%s%N)
        python3 - "$b" "$mode" "$data" $(((end - start) / 1000)) "$work/err" >>"$work/runs.jsonl" <<'PY'
import json, sys
binary, mode, data, micros, err = sys.argv[1:]
phases = {}
for line in open(err):
    if line.startswith("[startup] "):
        phases = json.loads(line[len("[startup] "):])
print(json.dumps({"binary": binary, "mode": mode, "data": data, "process": int(micros) / 1000, "phases": phases}))
PY
      done
    done
  done
}

if [ -n "$inner" ]; then measure windowed; exit 0; fi
measure headless --headless
if command -v xvfb-run >/dev/null; then
  STARTUP_TIMES_INNER=$work xvfb-run -a -s "-screen 0 1280x720x24" "$0" -n "$rounds" "${binaries[@]}"
fi

python3 - "$work/runs.jsonl" "${binaries[@]}" <<'PY'
import json, sys
runs = [json.loads(l) for l in open(sys.argv[1])]
binaries = sys.argv[2:]
print(f"{'binary':32} {'mode':9} {'data':6} {'process ms':>10} {'own ms':>8}  phases (best, ms)")
for mode in ("headless", "windowed"):
    for data in ("warm", "fresh"):
        for b in binaries:
            mine = [r for r in runs if r["binary"] == b and r["mode"] == mode and r["data"] == data]
            if not mine:
                continue
            process = min(r["process"] for r in mine)
            own = [r["phases"]["total"] for r in mine if "total" in r["phases"]]
            names = [k for k in (mine[0]["phases"] or {}) if k != "total"]
            best = {k: min(r["phases"].get(k, 1e9) for r in mine) for k in names}
            detail = " ".join(f"{k} {v:.1f}" for k, v in best.items() if v >= 1.0)
            own_text = f"{min(own):8.1f}" if own else f"{'-':>8}"
            print(f"{b[-32:]:32} {mode:9} {data:6} {process:10.1f} {own_text}  {detail}")
PY
