#!/usr/bin/env python3
"""The benchmark table: which figures each row takes from Google Benchmark's
JSON medians, how targets are judged, and the exit status.
  tests/tools/bench_table_test.py SOURCE_DIR"""

import contextlib
import io
import json
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(sys.argv.pop(1)) / "tools"))

import bench_table  # noqa: E402


def median(run_name, real_time, unit="us", **counters):
    entry = {"run_name": run_name, "aggregate_name": "median", "real_time": real_time, "time_unit": unit}
    entry.update(counters)
    return entry


def mean(run_name, real_time):
    return {"run_name": run_name, "aggregate_name": "mean", "real_time": real_time, "time_unit": "us"}


def table_of(*programs):
    """The rows by name, and the exit status, for programs given as lists of entries."""
    with tempfile.TemporaryDirectory() as folder:
        for i, entries in enumerate(programs):
            Path(folder, "p%d.json" % i).write_text(json.dumps({"benchmarks": entries}))
        with contextlib.redirect_stdout(io.StringIO()):
            status = bench_table.main(["bench_table.py", folder])
        return {row[0]: row for row in bench_table.rows(bench_table.load(folder))}, status


class Rows(unittest.TestCase):
    def test_each_kind_of_row_takes_its_own_figures(self):
        rows, _ = table_of(
            [median("BM_CubesEngineOverBare/min_time:3.000", 9.0, "ms", engine_ms=18.0, bare_ms=16.0, ratio=1.1),
             median("BM_LevelEngineOverBare/mode:0/iterations:60", 9.0, "ms", engine_ms=8.0, bare_ms=7.0, ratio=1.2)],
            [median("BM_GetTheObject", 150.0, "ns"), median("BM_ScanEveryCopy", 1.5, "us"),
             mean("BM_GetTheObject", 999.0)],
            [median("BM_RealLevel_SoldiersPatrolAndPerceive/0/iterations:3000", 900.0, soldiers_us=450.0),
             median("BM_RealLevel_BareCrowd", 400.0)])
        cases = [
            # name, median, baseline, ratio (all in microseconds), holds
            ("BM_CubesEngineOverBare", 18000.0, 16000.0, 1.1, True),  # the pair's own ratio, not 18/16
            ("BM_LevelEngineOverBare/mode:0", 8000.0, 7000.0, 1.2, True),
            ("BM_GetTheObject", 0.15, 1.5, 0.1, True),  # the median, not the mean; units made one
            ("BM_ScanEveryCopy", 1.5, None, None, None),
            ("BM_RealLevel_SoldiersPatrolAndPerceive/0", 450.0, 400.0, 1.125, True),
            ("level5 mode:0 frame vs bare 2,000 cubes", 8000.0, 16000.0, 0.5, True),
        ]
        for name, value, baseline, ratio, holds in cases:
            with self.subTest(name=name):
                _, got_value, got_baseline, got_ratio, _, got_holds = rows[name]
                self.assertAlmostEqual(got_value, value)
                if baseline is None:
                    self.assertIsNone(got_baseline)
                    self.assertIsNone(got_ratio)
                else:
                    self.assertAlmostEqual(got_baseline, baseline)
                    self.assertAlmostEqual(got_ratio, ratio)
                self.assertEqual(got_holds, holds)

    def test_a_target_missed_fails_the_row_and_the_run(self):
        cases = [
            ("ratio above its limit", [median("BM_MainMenuEngineOverBare/iterations:60", 1.0, "ms",
                                              engine_ms=4.0, empty_plus_bare_ms=2.0, ratio=2.0)],
             "BM_MainMenuEngineOverBare"),
            ("too few times faster", [median("BM_GetTheObject", 0.2), median("BM_ScanEveryCopy", 1.5)],
             "BM_GetTheObject"),
            ("over its time", [median("BM_FrameOf10kEmptyFrameHooks", 250.0)], "BM_FrameOf10kEmptyFrameHooks"),
            ("one of two targets", [median("BM_RealLevel_SoldiersPatrolAndPerceive/0", 1.0, soldiers_us=450.0),
                                    median("BM_RealLevel_BareCrowd", 100.0)],
             "BM_RealLevel_SoldiersPatrolAndPerceive/0"),
        ]
        for case, entries, name in cases:
            with self.subTest(case=case):
                rows, status = table_of(entries)
                self.assertIs(rows[name][5], False)
                self.assertEqual(status, 1)

    def test_a_ratio_target_without_its_baseline_is_not_judged(self):
        rows, status = table_of([median("BM_GetTheObject", 0.2)])
        self.assertIsNone(rows["BM_GetTheObject"][5])
        self.assertEqual(status, 0)

    def test_unreadable_results_exit_2(self):
        with tempfile.TemporaryDirectory() as folder:
            Path(folder, "broken.json").write_text("{")
            with contextlib.redirect_stderr(io.StringIO()):
                self.assertEqual(bench_table.main(["bench_table.py", folder]), 2)


if __name__ == "__main__":
    unittest.main()
