#!/usr/bin/env bash
# Builds and runs every benchmark, then prints one table: benchmark, median,
# its baseline, the ratio, the target and whether it holds
# (tools/bench_table.py). Timings on a shared machine vary: not for CI.
#   tools/bench.sh [-r REPETITIONS] [-o RESULTS_DIR] [-j JOBS]
# -r: repetitions of each benchmark, whose medians are shown (default 3);
# -o: keep each program's JSON results there (default: a temporary folder);
# -j: build jobs (default 3). Builds in build/ (tools/build.sh configures it);
# render_bench runs under xvfb-run at 1280x720, as the game's window would.
# Exits 1 when a target does not hold.
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions=3
out=
jobs=3
while getopts "r:o:j:" flag; do
  case $flag in
    r) repetitions=$OPTARG ;;
    o) out=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) echo "usage: tools/bench.sh [-r REPETITIONS] [-o RESULTS_DIR] [-j JOBS]" >&2; exit 2 ;;
  esac
done
[ -d build ] || { echo "bench: no build/ folder: run tools/build.sh first" >&2; exit 2; }
if [ -z "$out" ]; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out"

programs=()
for source in bench/*_bench.cpp; do programs+=("$(basename "$source" .cpp)"); done
cmake --build build -j "$jobs" --target "${programs[@]}"

for program in "${programs[@]}"; do
  echo "bench: $program" >&2
  run=(build/bench/"$program" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true
       --benchmark_out="$out/$program.json" --benchmark_out_format=json)
  if [ "$program" = render_bench ]; then run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"); fi
  "${run[@]}" > "$out/$program.txt" 2>&1 || { tail -20 "$out/$program.txt" >&2; exit 1; }
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
python3 tools/bench_table.py "$out"
