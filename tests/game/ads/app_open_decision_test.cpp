// The first scene change: after remote configuration answers, the main menu
// loads 1 s later, or 7 s later around an app-open ad on a later launch that
// draws 2 while the remote flag allows it.
#include <cstdint>
#include <optional>

#include <gmock/gmock.h>

#include "ads_test_support.h"
#include "engine/sdk/config_server.h"

namespace ads_tests {
namespace {

// A scene asked for shows one frame later.
constexpr int kLoadFrames = 1;

// Random::Range(1, 5) as the first draw of a run with this seed.
constexpr std::uint64_t kSeedDrawingTwo = 8;
constexpr std::uint64_t kSeedDrawingFour = 7;

struct LaunchCase {
  const char* name;
  int remove_ads;
  std::optional<int> launches_before;  // "AppLaunchCount" as stored, if at all
  bool remote_app_open;
  std::uint64_t seed;
  const char* launch_line;  // nullptr: no draw is logged
  bool app_open_shown;
  std::optional<int> launch_count_after;
};

const LaunchCase kLaunches[] = {
    {"FirstLaunchWhateverTheFlags", 0, std::nullopt, true, kSeedDrawingTwo, nullptr, false, 1},
    {"RemoveAdsSkipsTheCountAndTheAd", 1, 1, true, kSeedDrawingTwo, nullptr, false, 1},
    {"RemoveAdsOnFirstLaunchStoresNoCount", 1, std::nullopt, true, kSeedDrawingTwo, nullptr, false,
     std::nullopt},
    {"LaterLaunchDrawingTwo", 0, 1, true, kSeedDrawingTwo, "App launch count: 2 | Random number: 2",
     true, 2},
    {"LaterLaunchDrawingFour", 0, 1, true, kSeedDrawingFour,
     "App launch count: 2 | Random number: 4", false, 2},
    {"DrawingTwoWithTheRemoteFlagOff", 0, 4, false, kSeedDrawingTwo,
     "App launch count: 5 | Random number: 2", false, 5},
};

class AppOpenDecision : public AdsTestWithParam<LaunchCase> {
 protected:
  ConfigServer server{nlohmann::json{{"app_open", GetParam().remote_app_open}}.dump()};
  GameSession game{[this](engine::RunOptions& o) {
                     o.seed = GetParam().seed;
                     o.remote_config_url = server.Url("/config");
                   },
                   [this] {
                     if (GetParam().remove_ads) Prefs::SetInt("RemoveAds", GetParam().remove_ads);
                     if (GetParam().launches_before)
                       Prefs::SetInt("AppLaunchCount", *GetParam().launches_before);
                   }};
};

TEST_P(AppOpenDecision, LoadsTheMainMenuOnceAfterTheRightWait) {
  const LaunchCase& c = GetParam();
  game.RunFor(16.0);
  ASSERT_EQ(Controller().showappopen, c.remote_app_open);
  const std::vector<long long> activated = FramesOfLogStartingWith(game, "Remote data loaded");
  ASSERT_EQ(activated.size(), 1u);
  const long long decided = activated.front();  // the decision follows in the same frame

  if (c.launch_line) {
    EXPECT_THAT(FramesOfLog(game, c.launch_line), ::testing::ElementsAre(decided));
  }
  EXPECT_EQ(FramesOfLogStartingWith(game, "App launch count: ").size(), c.launch_line ? 1u : 0u);

  std::vector<long long> count_writes;  // by the game; the test's preset went in at frame 0
  for (const auto& line : game.Events("store", "key", "AppLaunchCount")) {
    if (line["frame"] > 0) count_writes.push_back(line["frame"]);
  }
  if (c.remove_ads) {
    EXPECT_TRUE(count_writes.empty()) << "\"RemoveAds\" leaves the launch count alone";
  } else {
    ASSERT_EQ(count_writes.size(), 1u);
    EXPECT_EQ(count_writes.front(), decided);
  }
  if (c.launch_count_after) {
    EXPECT_EQ(Prefs::GetInt("AppLaunchCount", -1), *c.launch_count_after);
  } else {
    EXPECT_FALSE(Prefs::HasKey("AppLaunchCount"));
  }

  const auto menus = game.Events("scene", "name", "MainMenu");
  ASSERT_EQ(menus.size(), 1u);
  const long long menu_frame = menus.front()["frame"];
  const auto shown = FramesOfAd(game, "appopen", "displayed");
  if (c.app_open_shown) {
    ASSERT_EQ(FramesOfAd(game, "appopen", "loaded").size(), 2u)
        << "loaded, then again once it closed";
    EXPECT_NEAR(FramesOfAd(game, "appopen", "loaded").front() - decided, kFps / 2, 1)
        << "loaded at the decision, shown when its 6 s are up";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown.front() - decided, 6 * kFps, 2);
    EXPECT_NEAR(menu_frame - shown.front(), 1 * kFps + kLoadFrames, 2);
  } else {
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(FramesOfAd(game, "appopen", "loaded").empty()) << "no app-open ad is even loaded";
    EXPECT_NEAR(menu_frame - decided, 1 * kFps + kLoadFrames, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Launches, AppOpenDecision, ::testing::ValuesIn(kLaunches), CaseName());

// The app-open ad that never filled is asked to show anyway; the main menu
// must still come, 1 s after that.
TEST(AppOpenWithoutFill, StillLoadsTheMainMenuOnceSevenSecondsAfterTheDecision) {
  ConfigServer server(R"({"app_open": true})");
  GameSession game(
      [&](engine::RunOptions& o) {
        o.seed = kSeedDrawingTwo;
        o.remote_config_url = server.Url("/config");
        o.ads = {{"fill_rate", "0"}};
      },
      [] { Prefs::SetInt("AppLaunchCount", 1); });
  game.RunFor(12.0);
  const long long decided = game.FrameOfLog("App launch count: 2 | Random number: 2");
  ASSERT_GE(decided, 0);
  EXPECT_TRUE(FramesOfAd(game, "appopen", "displayed").empty());
  const auto menus = game.Events("scene", "name", "MainMenu");
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_NEAR(menus.front()["frame"].get<long long>() - decided, 7 * kFps + kLoadFrames, 2);
}

}  // namespace
}  // namespace ads_tests
