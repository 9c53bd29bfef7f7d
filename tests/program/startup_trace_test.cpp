/*
 * Checks the trace a headless run writes to stdout: which scenes load, what each line carries,
 * that an equal seed repeats it, and that stdout stays empty unless it is asked for. Each test
 * runs the program on fresh temporary data folders, checks for exit status 0 and reads the output
 * through Outcome. Where a test must see inside the run, it writes an input file of timed
 * `inspect` entries and reads the answers back as trace lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "program/salvo_process.h"
#include "support/temp_dir.h"

namespace {
using nlohmann::json;
using program_tests::RunSalvo;
using program_tests::TracedRun;
using testing_support::TempDir;

// The build list's position of a scene, as the trace reports it.
int BuildIndexOf(const std::string& scene) {
  std::ifstream file(SALVO_SOURCE_DIR "/content/build.json");
  const std::vector<std::string> scenes = json::parse(file)["scenes"].get<std::vector<std::string>>();
  // A scene that is not in the list gives the list's length, one past the last valid index.
  return static_cast<int>(std::find(scenes.begin(), scenes.end(), scene) - scenes.begin());
}

TEST(StartUp, FiveSecondsGoFromTheSplashToTheMainMenu) {
  TempDir data;
  const auto run = RunSalvo(TracedRun(data.path(), {"--seconds", "5"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto scenes = run.Trace("scene");
  // Two lines and no more: a scene loaded twice, or a third one, fails here before the entries are
  // read by position.
  ASSERT_EQ(scenes.size(), 2u) << run.out;
  EXPECT_EQ(scenes[0]["name"], "Splash");
  EXPECT_EQ(scenes[0]["index"], 0);
  EXPECT_EQ(scenes[0]["frame"], 0);
  EXPECT_EQ(scenes[1]["name"], "MainMenu");
  EXPECT_EQ(scenes[1]["index"], 1);
}

TEST(StartUp, EveryTraceLineCarriesItsFrameTimeAndKind) {
  TempDir data;
  const auto run = RunSalvo(TracedRun(data.path(), {"--seconds", "5"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = run.Trace();
  ASSERT_FALSE(lines.empty());
  long long last_frame = 0;
  for (const json& line : lines) {
    ASSERT_TRUE(line.contains("frame") && line["frame"].is_number_integer()) << line;
    ASSERT_TRUE(line.contains("t") && line["t"].is_number()) << line;
    ASSERT_TRUE(line.contains("ev") && line["ev"].is_string()) << line;
    const long long frame = line["frame"];
    // Several lines may share a frame, so the number may stand still but not go back.
    EXPECT_GE(frame, last_frame) << line;
    // 5 s at 60 frames per second end at frame 300.
    EXPECT_LE(frame, 300) << line;
    // The time follows from the frame number alone: frame 90 must carry t = 1.5.
    EXPECT_NEAR(line["t"].get<double>(), frame / 60.0, 1e-6) << line;
    last_frame = frame;
  }
}

TEST(StartUp, WithoutTraceNothingGoesToStdout) {
  TempDir data;
  const auto run = RunSalvo({"--headless", "--seconds", "2", "--data-dir", data.path().string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
}

TEST(StartUp, TheSameSeedOnFreshDataRepeatsTheTraceByteForByte) {
  // Half the ad loads fail, so the run draws from the seeded generators.
  const std::vector<std::string> flags = {"--seconds", "20",    "--seed",
                                          "11",        "--ads", "fill_rate=0.5"};
  // Two folders, so that nothing the first run saves can change the second.
  TempDir first_data, second_data;
  const auto first = RunSalvo(TracedRun(first_data.path(), flags));
  const auto second = RunSalvo(TracedRun(second_data.path(), flags));
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(second.status, 0) << second.err;
  // Without any ad lines, equal traces would say nothing about the seeded draws.
  EXPECT_FALSE(first.Trace("ad").empty());
  EXPECT_EQ(first.out, second.out);
}

TEST(StartUp, FramesEndsTheRunAfterThatManyFrames) {
  TempDir data;
  // Frame n runs at n/60 s: the first inspection falls in frame 30, the second in frame 31.
  program_tests::WriteFile(
      data.path() / "input.jsonl",
      "{\"at\": 0.49, \"inspect\": {\"component\": \"DataManager\", \"fields\": [\"Gold\"]}}\n"
      "{\"at\": 0.51, \"inspect\": {\"component\": \"DataManager\", \"fields\": [\"Cash\"]}}\n");
  // 0.49 s is 29.4 frames and 0.51 s is 30.6, so the entries wait for frames 30 and 31. With
  // --frames 30 the run still answers the first and ends before the second.
  const auto run = RunSalvo(TracedRun(
      data.path(), {"--frames", "30", "--input", (data.path() / "input.jsonl").string()}));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto inspections = run.Trace("inspect");
  ASSERT_EQ(inspections.size(), 1u) << run.out;
  EXPECT_EQ(inspections[0]["frame"], 30);
  for (const json& line : run.Trace()) EXPECT_LE(line["frame"].get<long long>(), 30) << line;
}

TEST(StartUp, AStartInGameplayCreatesTheServicesFirst) {
  TempDir data;
  program_tests::WriteFile(
      data.path() / "input.jsonl",
      "{\"at\": 0, \"inspect\": {\"component\": \"DataManager\", \"fields\": [\"instance\"]}}\n"
      "{\"at\": 0, \"inspect\": {\"component\": \"SoundManager\", \"fields\": [\"instance\"]}}\n"
      "{\"at\": 0, \"inspect\": {\"component\": \"ApplovinMasterScript\", \"fields\": "
      "[\"instance\"]}}\n"
      "{\"at\": 0, \"inspect\": {\"component\": \"AdsCaller\", \"fields\": [\"instance\"]}}\n");
  const auto run =
      RunSalvo(TracedRun(data.path(), {"--scene", "GamePlay", "--frames", "3", "--input",
                                       (data.path() / "input.jsonl").string()}));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto scenes = run.Trace("scene");
  // A single scene line: the run goes straight to GamePlay, with neither Splash nor MainMenu
  // loaded on the way.
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["name"], "GamePlay");
  // Looked up in the content's own list, so reordering the scenes there does not break the test.
  EXPECT_EQ(scenes[0]["index"], BuildIndexOf("GamePlay"));
  const auto inspections = run.Trace("inspect");
  ASSERT_EQ(inspections.size(), 4u) << run.out;
  // Each row pairs a component asked for with the value its `instance` must show. Row i is
  // compared with answer i, so the rows must keep the order of the input entries.
  const char* expected[][2] = {{"DataManager", "ProgressStore"},
                               {"SoundManager", "SoundManager"},
                               {"ApplovinMasterScript", "AdController"},
                               {"AdsCaller", "AdFront"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(inspections[i]["component"], expected[i][0]);
    EXPECT_EQ(inspections[i]["values"]["instance"], expected[i][1]) << inspections[i];
  }
}
}  // namespace
