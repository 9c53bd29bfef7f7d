// A defeat in normal play: the player starts a yard level (mode 0, level 3),
// presses OK on the briefing and then stands still in the open. The AI
// soldiers find the player and shoot; the health runs out, the fight stops
// and the continue offer shows.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "program/salvo_process.h"
#include "support/temp_dir.h"

namespace {
using nlohmann::json;
using program_tests::Outcome;

constexpr double kOk = 20;           // the briefing has typed itself out by then
constexpr double kWatchFrom = 2;     // the level has started
constexpr double kWatchEvery = 2.5;  // health, fight flag and the continue panel
constexpr double kEnd = 240;         // a minute or two of standing in the open, with room to spare
const char* const kContinuePanel = "Canvas/Continue";
const char* const kOkButton = "Canvas/Briefing/Card/OkButton";

json At(double at, json action) {
  action["at"] = at;
  return action;
}

class DefeatInPlay : public ::testing::Test {
 protected:
  Outcome Stand() {
    for (const auto& [key, value] : {std::pair{"Guns0", "1"}, {"ModeNumber", "0"}, {"LevelSelection0", "2"}}) {
      const Outcome set = program_tests::RunSalvo({"prefs", "--data-dir", data_.path().string(), "set", key, "int",
                                                   value});
      EXPECT_EQ(set.status, 0) << set.err;
    }
    std::string script = At(kOk, {{"tap", kOkButton}}).dump() + "\n";
    for (double t = kWatchFrom; t < kEnd; t += kWatchEvery) {
      script += At(t, {{"inspect", {{"component", "Variables"}, {"fields", {"PlayerDamage", "GameStart"}}}}}).dump() +
                "\n";
      script += At(t, {{"inspect", {{"component", "GameObject"}, {"object", kContinuePanel}, {"fields", {"activeSelf"}}}}})
                    .dump() +
                "\n";
    }
    program_tests::WriteFile(data_.path() / "input.jsonl", script);
    return program_tests::RunSalvo(program_tests::TracedRun(
        data_.path(), {"--scene", "GamePlay", "--seconds", std::to_string(kEnd + 15), "--now",
                       "2026-12-25T10:00:00Z", "--input", (data_.path() / "input.jsonl").string()}));
  }

  testing_support::TempDir data_;
};

TEST_F(DefeatInPlay, SoldiersShootThePlayerWhoStandsStillUntilTheContinueOfferShows) {
  const Outcome run = Stand();
  ASSERT_EQ(run.status, 0) << run.err;

  const auto taps = run.Trace("tap");
  ASSERT_FALSE(taps.empty());
  EXPECT_EQ(taps.front()["taken"], true) << "the briefing's OK: " << taps.front().dump();

  // The soldiers aim and fire through their own animators' shoot pose.
  int shooting = 0;
  for (const json& line : run.Trace("animator"))
    if (line["state"] == "Shoot" && line["object"].get<std::string>().find("/Soldier") != std::string::npos)
      ++shooting;
  EXPECT_GT(shooting, 0) << "no soldier took its shooting pose";

  // Health falls from full in 0.05 steps, to nothing; then the fight stops
  // and, a second later, the continue panel shows.
  std::vector<json> health, offer;
  for (const json& line : run.Trace("inspect"))
    (line["component"] == "Variables" ? health : offer).push_back(line);
  ASSERT_FALSE(health.empty());
  ASSERT_EQ(offer.size(), health.size());
  EXPECT_FLOAT_EQ(health.front()["values"]["PlayerDamage"].get<float>(), 1.0f);
  float last = 1.0f;
  double defeated_at = -1;
  double offered_at = -1;
  for (std::size_t i = 0; i < health.size(); ++i) {
    const float left = health[i]["values"]["PlayerDamage"].get<float>();
    const double t = health[i]["t"].get<double>();
    EXPECT_LE(left, last + 1e-6f) << "health rose at " << t;
    last = left;
    if (left <= 0.0f && defeated_at < 0) {
      defeated_at = t;
      EXPECT_EQ(health[i]["values"]["GameStart"], false) << "the fight stops at the defeat";
    }
    const bool shown = offer[i]["values"]["activeSelf"].get<bool>();
    if (shown && offered_at < 0) offered_at = t;
    EXPECT_TRUE(!shown || defeated_at >= 0) << "the continue offer before the defeat, at " << t;
  }
  ASSERT_GE(defeated_at, 0) << "still alive at the end, health " << last;
  EXPECT_LT(defeated_at, kOk + 150) << "standing in the open should lose within a minute or two";
  ASSERT_GE(offered_at, 0) << "no continue offer after the defeat";
  EXPECT_LE(offered_at - defeated_at, kWatchEvery + 1.5);
  EXPECT_TRUE(offer.back()["values"]["activeSelf"].get<bool>()) << "the offer waits for an answer";
}

}  // namespace
