#!/usr/bin/env python3
"""One table of every benchmark's median, its baseline, the ratio and the target.

   tools/bench_table.py RESULTS_DIR
RESULTS_DIR holds one Google Benchmark JSON file per program (NAME.json), run
with repetitions and aggregates (tools/bench.sh writes them). A benchmark timed
in turn against its baseline (bench/paired_timing.h) shows its two sides'
counters and their ratio; one with a baseline benchmark of its own shows both
medians. Targets are the issues' own; a row without one shows only figures.
Exits 1 when a target does not hold, 2 when the results cannot be read.
"""
import json
import os
import re
import sys

# Benchmarks timed in turn: the subject's and the baseline's counters.
PAIRED = {
    "BM_LevelStepSalvoOverBare": ("salvo_us", "bare_us"),
    "BM_CubesEngineOverBare": ("engine_ms", "bare_ms"),
    "BM_LevelEngineOverBare/mode:0": ("engine_ms", "bare_ms"),
    "BM_LevelEngineOverBare/mode:1": ("engine_ms", "bare_ms"),
    "BM_MainMenuEngineOverBare": ("engine_ms", "empty_plus_bare_ms"),
}

# Benchmarks whose baseline is another benchmark of the same program.
BASELINE = {
    "BM_PrefsSetFloat": "BM_BareSqliteUpsert",
    "BM_GetTheObject": "BM_ScanEveryCopy",
    "BM_LevelStepWith300Bullets_Salvo": "BM_LevelStepWith300Bullets_BareBullet",
    "BM_PlayerStepWalking_Controller": "BM_PlayerStepWalking_BareBody",
    "BM_PlayerStepFallingAlongAWall_Controller": "BM_PlayerStepFallingAlongAWall_BareBody",
    "BM_LargestLevelMesh": "BM_BareRecastLargestLevel",
    "BM_FiftyAgentsFrame": "BM_BareCrowdFiftyAgents",
    "BM_DenseRingStress_SoldiersPatrolAndPerceive": "BM_DenseRingStress_BareCrowd",
}

# The soldiers' own cost is a counter of the level frame (the level alone taken off).
COUNTER_SUBJECT = {
    "BM_RealLevel_SoldiersPatrolAndPerceive/0": ("soldiers_us", "BM_RealLevel_BareCrowd"),
    "BM_RealLevel_SoldiersPatrolAndPerceive/1": ("soldiers_us", "BM_RealLevel_BareCrowd"),
}

# name: [(kind, limit)...]: "ratio<=" on subject/baseline, "ratio>=" on
# baseline/subject (how many times faster), "<=" on the median in microseconds.
TARGETS = {
    "BM_PrefsSetFloat": [("ratio<=", 1.3)],
    "BM_FrameOf10kEmptyFrameHooks": [("<=", 200.0)],
    "BM_FrameOf10kWaitingSequences": [("<=", 20.0)],
    "BM_GetTheObject": [("ratio>=", 10.0)],
    "BM_LevelStepSalvoOverBare": [("ratio<=", 1.5)],
    "BM_LevelFrame": [("<=", 1000.0)],
    "BM_CubesEngineOverBare": [("ratio<=", 1.3)],
    "BM_LevelEngineOverBare/mode:0": [("ratio<=", 1.3)],
    "BM_LevelEngineOverBare/mode:1": [("ratio<=", 1.3)],
    "BM_MainMenuEngineOverBare": [("ratio<=", 1.5)],
    "BM_LargestLevelMesh": [("ratio<=", 1.2)],
    "BM_LargestLevelSceneLoad/0": [("<=", 150000.0)],
    "BM_LargestLevelSceneLoad/1": [("<=", 150000.0)],
    "BM_RealLevel_SoldiersPatrolAndPerceive/0": [("<=", 500.0), ("ratio<=", 1.5)],
    "BM_RealLevel_SoldiersPatrolAndPerceive/1": [("<=", 500.0), ("ratio<=", 1.5)],
}

# Rows across benchmarks: the level frame at most the bare 2,000-cube loop.
CROSS = [
    ("level5 mode:%d frame vs bare 2,000 cubes" % mode,
     ("BM_LevelEngineOverBare/mode:%d" % mode, "engine_ms"), ("BM_CubesEngineOverBare", "bare_ms"), 1.0)
    for mode in (0, 1)
]

TO_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def load(folder):
    """{benchmark name: median aggregate entry}, in the order run."""
    medians = {}
    for file in sorted(os.listdir(folder)):
        if not file.endswith(".json"):
            continue
        with open(os.path.join(folder, file)) as f:
            data = json.load(f)
        for entry in data.get("benchmarks", []):
            if entry.get("aggregate_name") == "median" and not entry.get("error_occurred"):
                name = re.sub(r"/iterations:\d+|/min_time:[\d.]+|/repeats:\d+", "", entry["run_name"])
                medians[name] = entry
    return medians


def time_us(entry):
    return entry["real_time"] * TO_US[entry["time_unit"]]


def counter_us(entry, counter):
    value = entry[counter]
    return value * 1e3 if counter.endswith("_ms") else value


def shown(us):
    if us is None:
        return ""
    if us >= 1000.0:
        return "%.2f ms" % (us / 1000.0)
    return "%.3g us" % us


def holds(kind, limit, median, ratio):
    if kind == "<=":
        return median <= limit, "<= %s" % shown(limit)
    if ratio is None:
        return None, kind[5:] + " %gx" % limit
    if kind == "ratio<=":
        return ratio <= limit, "<= %gx" % limit
    return 1.0 / ratio >= limit, ">= %gx faster" % limit


def rows(medians):
    out = []
    for name, entry in medians.items():
        median = baseline = ratio = None
        if name in PAIRED:
            subject, base = PAIRED[name]
            median, baseline, ratio = counter_us(entry, subject), counter_us(entry, base), entry["ratio"]
        elif name in COUNTER_SUBJECT:
            counter, base = COUNTER_SUBJECT[name]
            median = counter_us(entry, counter)
            if base in medians:
                baseline = time_us(medians[base])
                ratio = median / baseline
        else:
            median = time_us(entry)
            base = BASELINE.get(name)
            if base in medians:
                baseline = time_us(medians[base])
                ratio = median / baseline
        checks = [holds(kind, limit, median, ratio) for kind, limit in TARGETS.get(name, [])]
        target = " and ".join(text for _, text in checks)
        ok = None if not checks or any(c is None for c, _ in checks) else all(c for c, _ in checks)
        out.append((name, median, baseline, ratio, target, ok))
    for label, (subject, counter), (base, base_counter), limit in CROSS:
        if subject in medians and base in medians:
            median = counter_us(medians[subject], counter)
            baseline = counter_us(medians[base], base_counter)
            out.append((label, median, baseline, median / baseline, "<= %gx" % limit, median / baseline <= limit))
    return out


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        medians = load(argv[1])
    except (OSError, ValueError, KeyError) as e:
        print("bench_table: %s" % e, file=sys.stderr)
        return 2
    table = rows(medians)
    head = ("benchmark", "median", "baseline", "ratio", "target", "holds")
    lines = [head] + [(n, shown(m), shown(b), "" if r is None else "%.3g" % r, t,
                       "" if ok is None else ("yes" if ok else "NO")) for n, m, b, r, t, ok in table]
    widths = [max(len(line[i]) for line in lines) for i in range(len(head))]
    for i, line in enumerate(lines):
        print("| " + " | ".join(cell.ljust(w) for cell, w in zip(line, widths)) + " |")
        if i == 0:
            print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    return 1 if any(ok is False for *_, ok in table) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
