// A new player from the front door, by taps only (an input script of caption
// taps): the splash, the main menu's PLAY, the mode, the level, the gun, a
// fight the bot wins (it only fights there: --bot-route no taps no menu), the
// won panel's HOME, and the main menu showing what the level paid and one
// level done.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "program/salvo_process.h"
#include "support/temp_dir.h"

namespace {
using nlohmann::json;
using program_tests::Outcome;

// The object path a field of the main menu's controller names in content.
std::string MainMenuField(const std::string& field) {
  std::ifstream in(SALVO_SOURCE_DIR "/content/scenes/MainMenu.json");
  const json scene = json::parse(in);
  std::optional<std::string> found;
  const std::function<void(const json&)> visit = [&](const json& object) {
    for (const json& c : object.value("components", json::array()))
      if (c.value("type", "") == "MainMenuController" && c.contains(field)) found = c[field].get<std::string>();
    for (const json& child : object.value("children", json::array())) visit(child);
  };
  for (const json& object : scene["objects"]) visit(object);
  EXPECT_TRUE(found) << "the main menu's controller names no " << field;
  return found.value_or("");
}

json Tap(double at, const std::string& caption) { return {{"at", at}, {"tap", {{"caption", caption}}}}; }
json InspectText(double at, const std::string& path) {
  return {{"at", at}, {"inspect", {{"component", "Text"}, {"object", path}, {"fields", {"text"}}}}};
}

// Seconds of game time, with room to spare around each screen: the splash
// and every scene change take about five seconds, the fight about a minute.
constexpr double kHome = 150;
constexpr double kLook = 160;

class FrontDoor : public ::testing::Test {
 protected:
  Outcome Play() {
    std::string script;
    for (const json& line : {Tap(8, "PLAY"), Tap(16, "DUST"), Tap(17, "NEXT"), Tap(18, "1"), Tap(19, "SELECT"),
                             Tap(28, "SELECT"), Tap(kHome, "HOME"), InspectText(kLook, cash_),
                             InspectText(kLook, gold_), InspectText(kLook, levels_)})
      script += line.dump() + "\n";
    program_tests::WriteFile(data_.path() / "input.jsonl", script);
    return program_tests::RunSalvo(program_tests::TracedRun(
        data_.path(), {"--seconds", std::to_string(kLook + 1), "--now", "2026-12-25T10:00:00Z", "--bot",
                       "--bot-route", "no", "--input", (data_.path() / "input.jsonl").string()}));
  }

  testing_support::TempDir data_;
  const std::string cash_ = MainMenuField("Scoretxt");
  const std::string gold_ = MainMenuField("Goldtxt");
  const std::string levels_ = MainMenuField("Levelstxt");
};

// The value of each store write to `key`, in order.
std::vector<int> Writes(const Outcome& run, const std::string& key) {
  std::vector<int> values;
  for (const json& line : run.Trace("store"))
    if (line["key"] == key && line["type"] == "int") values.push_back(line["value"].get<int>());
  return values;
}

TEST_F(FrontDoor, ANewPlayerWinsTheFirstLevelAndTheMainMenuShowsIt) {
  const Outcome run = Play();
  ASSERT_EQ(run.status, 0) << run.err;

  EXPECT_TRUE(run.Trace("input").empty()) << "a tap found no button: " << run.Trace("input").front().dump();
  const auto taps = run.Trace("tap");
  ASSERT_EQ(taps.size(), 7u) << run.out;
  for (const json& tap : taps) EXPECT_EQ(tap["taken"], true) << tap.dump();
  for (const json& line : run.Trace("bot"))
    EXPECT_FALSE(line.contains("caption")) << "the bot tapped a menu: " << line.dump();

  std::vector<std::string> scenes;
  for (const json& line : run.Trace("scene")) scenes.push_back(line["name"]);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "MainMenu", "LevelSelection", "GunSelection", "GamePlay",
                                              "MainMenu"}));

  // Won: the victory, then the won panel paying into the store.
  const auto trace = run.Trace();
  const auto victory = std::find_if(trace.begin(), trace.end(), [](const json& line) {
    return line["ev"] == "animator" && line["state"] == "Victory Idle";
  });
  ASSERT_NE(victory, trace.end()) << "the level was not won";
  const std::vector<int> cash = Writes(run, "Cash");
  const std::vector<int> gold = Writes(run, "Gold");
  ASSERT_FALSE(cash.empty());
  ASSERT_FALSE(gold.empty());
  EXPECT_EQ(cash.back(), 500);
  const int gold_before = gold.size() > 1 ? gold[gold.size() - 2] : 0;
  EXPECT_EQ(gold.back() - gold_before, 200);

  const auto shown = run.Trace("inspect");
  ASSERT_EQ(shown.size(), 3u) << run.out;
  EXPECT_EQ(shown[0]["object"], cash_);
  EXPECT_EQ(shown[0]["values"]["text"], "500");
  EXPECT_EQ(shown[1]["values"]["text"], std::to_string(gold.back()));
  EXPECT_EQ(shown[2]["values"]["text"], "1/10");
}

}  // namespace
