/*
 * Checks the header of a recorded run and its use at replay. RecordingHeader stores the seed, the
 * start time and a ready command line, RecordedScreen reads the screen back, and
 * WarnOfReplayDifferences compares a header with the options of the replay.
 */
#include "engine/runtime/recording.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "support/log_capture.h"

namespace {

using nlohmann::json;

engine::RunOptions Recorded() {
  engine::RunOptions options;
  options.seed = 7;
  options.record = "run.jsonl";
  return options;
}

TEST(Recording, ItsFirstLineSaysHowToReplayIt) {
  const json header = engine::RecordingHeader(Recorded(), 1797975785000LL);
  EXPECT_EQ(header["seed"], 7);
  EXPECT_EQ(header["now"], "2026-12-22T21:43:05Z");
  // The input name comes from options.record, and the time is the text form of the milliseconds
  // passed in.
  EXPECT_EQ(header["replay"], "salvo --headless --input run.jsonl --seed 7 --now 2026-12-22T21:43:05Z");
}

TEST(Recording, AReplayStartsOnTheRecordedScreenWhenItIsOne) {
  EXPECT_EQ(engine::RecordedScreen({{"screen", {960, 720, 2.0}}})->width, 960);
  EXPECT_EQ(engine::RecordedScreen({{"screen", {960, 720, 2.0}}})->dpi_scale, 2.0f);
  // The screen must be three numbers, width, height and scale: a zero or fractional width, a
  // missing scale or a text gives no screen.
  for (const json& bad : {json::object(), json{{"screen", {0, 720, 1}}}, json{{"screen", {960, 720}}},
                          json{{"screen", {960.5, 720, 1}}}, json{{"screen", "big"}}})
    EXPECT_FALSE(engine::RecordedScreen(bad)) << bad.dump();
}

TEST(Recording, AReplayThatDiffersFromTheRecordingWarnsOfEachDifference) {
  const json header = engine::RecordingHeader(Recorded(), 1797975785000LL);
  struct Case {
    std::uint64_t seed;
    std::optional<std::int64_t> now;
    std::size_t warnings;
  };
  // A missing start time counts as a difference, so the last case, with another seed and no time,
  // warns twice.
  for (const Case& c : {Case{7, 1797975785000LL, 0}, Case{8, 1797975785000LL, 1}, Case{7, std::nullopt, 1},
                        Case{7, 1797975786000LL, 1}, Case{1, std::nullopt, 2}}) {
    testing_support::LogCapture log;
    engine::RunOptions replay;
    replay.seed = c.seed;
    replay.now_millis = c.now;
    engine::WarnOfReplayDifferences(header, replay);
    EXPECT_EQ(log.warnings().size(), c.warnings) << "seed " << c.seed;
    for (const std::string& line : log.warnings())
      EXPECT_NE(line.find("the replay will not follow the recorded run"), std::string::npos) << line;
  }
}

}  // namespace
