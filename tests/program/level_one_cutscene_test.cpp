// Level 1 of each mode opens with its cutscene, run headless by the program
// as a player meets it: the HUD stays hidden while the cutscene's root is
// active and the letterbox bars show; the cutscene ends by itself within
// 10-20 s, or a tap on Skip at 3 s hides the bars at once and ends it 0.1 s
// later; the briefing follows, and after OK and the countdown the HUD is back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "program/salvo_process.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace {
using nlohmann::json;
using program_tests::Outcome;

constexpr const char* kHud = "Canvas/GamePlay";
constexpr const char* kBars = "CutsceneCanvas/CinematicBars";
constexpr const char* kCamera = "CutsceneCamera";
constexpr const char* kBriefing = "Canvas/Briefing";
constexpr const char* kSkip = "CutsceneCanvas/SkipButton";
constexpr const char* kOk = "Canvas/Briefing/Card/OkButton";
constexpr double kFrame = 1.0 / 60.0;  // the headless frame
constexpr double kLongest = 20.0;      // a cutscene, at most
constexpr double kOkAt = 46.0;         // the longest cutscene and briefing are over by then
constexpr double kHudBackBy = kOkAt + 6.0;  // the countdown is over

struct Opening {
  const char* name;
  int mode;
  const char* timeline;
  const char* root;  // the cutscene's root, active while it plays
  std::optional<double> skip_at;
};

json At(double at, json action) {
  action["at"] = at;
  return action;
}

json Watch(double at, const char* object) {
  return At(at, {{"inspect", {{"component", "GameObject"}, {"object", object}, {"fields", {"activeSelf"}}}}});
}

// One object's activeSelf samples, in time order.
struct Samples {
  std::vector<json> lines;
  // The first sample at or after frame `from` that reads `active`, or null.
  const json* First(bool active, long long from = 0) const {
    for (const json& line : lines)
      if (line["frame"].get<long long>() >= from && line["values"]["activeSelf"].get<bool>() == active) return &line;
    return nullptr;
  }
};

class LevelOneOpening : public ::testing::TestWithParam<Opening> {
 protected:
  Outcome Run() {
    const std::string mode = std::to_string(GetParam().mode);
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"Guns0", "1"}, {"ModeNumber", mode},
                                     {"LevelSelection" + mode, "0"}}) {
      const Outcome set =
          program_tests::RunSalvo({"prefs", "--data-dir", data_.path().string(), "set", key, "int", value});
      EXPECT_EQ(set.status, 0) << set.err;
    }
    std::string script;
    const auto add = [&](const json& line) { script += line.dump() + "\n"; };
    if (GetParam().skip_at) add(At(*GetParam().skip_at, {{"tap", kSkip}}));
    // Once a frame for the first 22 s (half a frame in, so each lands in a frame
    // of its own), so that the frame a change happens in shows. A sample reads
    // the objects as the frame before left them: input comes first in a frame.
    for (int frame = 1; frame * kFrame < kLongest + 2.0; ++frame)
      for (const char* object : {GetParam().root, kHud, kBars, kCamera, kBriefing})
        add(Watch((frame + 0.5) * kFrame, object));
    add(At(kOkAt, {{"tap", kOk}}));
    add(Watch(kHudBackBy, kHud));
    program_tests::WriteFile(data_.path() / "input.jsonl", script);
    return program_tests::RunSalvo(program_tests::TracedRun(
        data_.path(), {"--scene", "GamePlay", "--seconds", std::to_string(kHudBackBy + 1), "--now",
                       "2026-12-25T10:00:00Z", "--input", (data_.path() / "input.jsonl").string()}));
  }

  static Samples Of(const Outcome& run, const std::string& object) {
    Samples samples;
    for (const json& line : run.Trace("inspect"))
      if (line["object"] == object) samples.lines.push_back(line);
    return samples;
  }

  testing_support::TempDir data_;
};

TEST_P(LevelOneOpening, HidesTheHudWhileItPlaysAndHandsOverToTheBriefing) {
  const Outcome run = Run();
  ASSERT_EQ(run.status, 0) << run.err;
  const Samples root = Of(run, GetParam().root), hud = Of(run, kHud), bars = Of(run, kBars),
                camera = Of(run, kCamera), briefing = Of(run, kBriefing);
  ASSERT_FALSE(root.lines.empty());
  ASSERT_TRUE(root.lines.front()["values"]["activeSelf"].get<bool>()) << "playing from the level's start";
  const json* ended = root.First(false);
  ASSERT_NE(ended, nullptr) << "still playing after " << kLongest + 2 << " s";
  const long long end_frame = (*ended)["frame"];
  const double end = (*ended)["t"];

  // While it plays: the HUD hidden, the bars and the cutscene camera shown, no briefing.
  for (std::size_t i = 0; i < root.lines.size() && root.lines[i]["frame"].get<long long>() < end_frame; ++i) {
    SCOPED_TRACE(root.lines[i]["t"].dump());
    EXPECT_FALSE(hud.lines[i]["values"]["activeSelf"].get<bool>());
    EXPECT_TRUE(camera.lines[i]["values"]["activeSelf"].get<bool>());
    EXPECT_FALSE(briefing.lines[i]["values"]["activeSelf"].get<bool>());
    if (!GetParam().skip_at || root.lines[i]["t"].get<double>() < *GetParam().skip_at) {
      EXPECT_TRUE(bars.lines[i]["values"]["activeSelf"].get<bool>());
    }
  }

  if (GetParam().skip_at) {
    const auto taps = run.Trace("tap");
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0]["taken"], true) << taps[0].dump();
    const long long tap_frame = taps[0]["frame"];
    const json* bars_gone = bars.First(false, tap_frame);
    ASSERT_NE(bars_gone, nullptr);
    // A scripted tap lets go (and so clicks) the frame after it lands; a sample
    // shows that frame the next.
    const long long clicked = tap_frame + 1;
    EXPECT_EQ((*bars_gone)["frame"].get<long long>(), clicked + 1) << "the bars go with the click";
    // The last 0.1 s plays out: six frames, and a frame or two to end.
    EXPECT_GE(end_frame - clicked, 6);
    EXPECT_LE(end_frame - clicked, 8);
  } else {
    EXPECT_GE(end, 10.0);
    EXPECT_LE(end, kLongest);
  }

  // The director's own account: one play of the mode's timeline, stopped in
  // the frame before the sample that saw the end.
  const auto plays = run.Trace("timeline");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0]["event"], "play");
  EXPECT_EQ(plays[0]["asset"], GetParam().timeline);
  EXPECT_EQ(plays[1]["event"], "stop");
  EXPECT_EQ(plays[1]["frame"].get<long long>(), end_frame - 1);

  // It ends into the briefing, its bars and camera gone.
  for (const Samples* off : {&bars, &camera}) {
    const json* at_end = off->First(false, end_frame);
    ASSERT_NE(at_end, nullptr);
    EXPECT_EQ((*at_end)["frame"], end_frame) << (*at_end).dump();
  }
  const json* brief = briefing.First(true, end_frame);
  ASSERT_NE(brief, nullptr) << "no briefing after the cutscene";
  EXPECT_EQ((*brief)["frame"], end_frame);
  EXPECT_EQ(root.First(true, end_frame), nullptr) << "played once";

  // OK and the countdown bring the HUD back.
  EXPECT_TRUE(hud.lines.back()["values"]["activeSelf"].get<bool>()) << hud.lines.back().dump();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LevelOneOpening,
    ::testing::Values(Opening{"DustWaitedOut", 0, "DustGate", "AllCutscenesAssets/DustGate", std::nullopt},
                      Opening{"DustSkippedAt3s", 0, "DustGate", "AllCutscenesAssets/DustGate", 3.0},
                      Opening{"FrostWaitedOut", 1, "FrostCheckpoint", "AllCutscenesAssets/FrostCheckpoint",
                              std::nullopt},
                      Opening{"FrostSkippedAt3s", 1, "FrostCheckpoint", "AllCutscenesAssets/FrostCheckpoint", 3.0}),
    testing_support::ByName());

}  // namespace
