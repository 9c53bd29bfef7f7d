// The battery saver's frame cap, as a windowed run under Xvfb paces it: the
// frames between two trace lines of the program's own clock, not a stopwatch
// held from outside. The bounds are generous: a loaded machine draws fewer
// frames, never more than the cap lets through.
#include <gtest/gtest.h>

#include <string>

#include "program/salvo_process.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace {
using program_tests::RunCommand;
using program_tests::RunSalvo;
using program_tests::WriteFile;

struct CapCase {
  const char* name;
  int option;  // Opt.FrameCap
  double cap;  // frames a second
};

class FrameCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(FrameCap, AWindowedRunDrawsNoMoreFramesThanTheCap) {
  if (RunCommand({"sh", "-c", "command -v xvfb-run >/dev/null"}).status != 0)
    GTEST_SKIP() << "xvfb-run is not installed: no display to open a window on";
  testing_support::TempDir dir;
  const std::string data = (dir.path() / "data").string();
  ASSERT_EQ(RunSalvo({"prefs", "--data-dir", data, "set", "Opt.FrameCap", "int",
                      std::to_string(GetParam().option)}).status, 0);
  const auto script = dir.path() / "marks.jsonl";
  // Two marks in the trace, past the first frames' loading.
  WriteFile(script,
            "{\"at\": 1.5, \"inspect\": {\"component\": \"DataManager\", \"fields\": [\"Gold\"]}}\n"
            "{\"at\": 4.5, \"inspect\": {\"component\": \"DataManager\", \"fields\": [\"Gold\"]}}\n");
  const auto run = RunCommand({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", SALVO_BINARY, "--data-dir", data,
                               "--scene", "MainMenu", "--trace", "--input", script.string(), "--seconds", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto marks = run.Trace("inspect");
  ASSERT_EQ(marks.size(), 2u) << run.out;
  const double frames = marks[1]["frame"].get<double>() - marks[0]["frame"].get<double>();
  const double seconds = marks[1]["t"].get<double>() - marks[0]["t"].get<double>();
  ASSERT_GT(seconds, 2.5);
  const double rate = frames / seconds;
  EXPECT_LE(rate, GetParam().cap * 1.1) << frames << " frames in " << seconds << " s";
  EXPECT_GE(rate, GetParam().cap * 0.25) << "paced, not stalled: " << frames << " frames in " << seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(Caps, FrameCap,
                         ::testing::Values(CapCase{"Thirty", 2, 30.0}, CapCase{"Sixty", 1, 60.0}),
                         testing_support::ByName());

}  // namespace
