// --startup-times reports how long each start-up phase took, once, on
// stderr, leaving the trace as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/salvo_process.h"
#include "support/temp_dir.h"

namespace {

using program_tests::RunSalvo;
using program_tests::TracedRun;

std::vector<std::string> StartupLines(const program_tests::Outcome& run) {
  std::vector<std::string> lines;
  for (const std::string& line : run.ErrLines()) {
    // Searching backwards from position 0 can match only at the start of the line. The prefix is
    // ten characters long, so substr(10) leaves just the JSON.
    if (line.rfind("[startup] ", 0) == 0) lines.push_back(line.substr(10));
  }
  return lines;
}

TEST(StartupTimes, OneLineGivesEveryPhaseInOrderAndTheirTotal) {
  testing_support::TempDir data;
  const auto run = RunSalvo(TracedRun(data.path(), {"--scene", "MainMenu", "--frames", "3", "--startup-times"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = StartupLines(run);
  ASSERT_EQ(lines.size(), 1u) << run.err;
  // In the order written: nlohmann::json would sort the keys.
  const nlohmann::ordered_json report = nlohmann::ordered_json::parse(lines[0]);
  std::vector<std::string> phases;
  double sum = 0.0;
  for (const auto& [phase, ms] : report.items()) {
    ASSERT_TRUE(ms.is_number()) << phase;
    EXPECT_GE(ms.get<double>(), 0.0) << phase;
    // The total is checked as a number like the phases, but stays out of the names and the sum it
    // is compared with.
    if (phase == "total") continue;
    phases.push_back(phase);
    sum += ms.get<double>();
  }
  // Comparing whole vectors makes a missing, an added or a moved phase fail alike.
  EXPECT_EQ(phases, (std::vector<std::string>{"settings", "audio_device", "sounds", "sprites",
                                              "content_read", "content_check",
                                              "services", "presentation", "first_scene", "first_frame"}));
  // Allows 0.1 for each phase, so 1.0 for the ten above.
  EXPECT_NEAR(report["total"].get<double>(), sum, 0.1 * static_cast<double>(phases.size()))
      << "the phases follow one another";
  EXPECT_GT(report["total"].get<double>(), 0.0);
  // Trace also fails the test on a stdout line that is not a JSON object, so a report leaking
  // there with its prefix would be caught too.
  for (const nlohmann::json& line : run.Trace()) EXPECT_NE(line["ev"], "startup") << "not in the trace";
}

TEST(StartupTimes, NothingIsReportedUnlessAsked) {
  testing_support::TempDir data;
  // The same run as above but for the flag, so the flag alone accounts for the difference.
  const auto run = RunSalvo(TracedRun(data.path(), {"--scene", "MainMenu", "--frames", "3"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(StartupLines(run).empty()) << run.err;
}

}  // namespace
