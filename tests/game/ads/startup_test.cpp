// The ad controller's start-up: the SDK is initialised once, the fullscreen
// formats start loading and the banner and MREC are created, none shown.
#include <algorithm>

#include <gmock/gmock.h>

#include "ads_test_support.h"

namespace ads_tests {
namespace {

using engine::AdFormat;
using ::testing::ContainerEq;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

TEST(AdStartUp, InitialisesTheSdkThenLoadsInterstitialAndRewardedInThatOrder) {
  // A fixed seed makes repeated runs draw the same random values.
  GameSession game([](engine::RunOptions& o) { o.seed = 7; });
  game.RunFor(2.0);

  const auto initialised = game.Events("ad", "event", "initialised");
  ASSERT_EQ(initialised.size(), 1u);
  const long long init_frame = initialised.front()["frame"];
  const std::vector<std::string> lines = game.LogLines();
  const auto loading = std::find(lines.begin(), lines.end(), "Inter Loading...");
  ASSERT_NE(loading, lines.end());
  // The next check reads the line before this one, which would be out of bounds if the match were
  // the first line.
  ASSERT_NE(loading, lines.begin());
  EXPECT_THAT(*(loading - 1), HasSubstr("initialised")) << "the SDK's line comes first";
  EXPECT_TRUE(LoggedInOrder(game, {"Inter Loading...", "Rewarded Loading..."}));
  // Comparing with a one-element list checks two things at once: the load starts on the frame of
  // initialisation, and no second load follows within the 2 s.
  EXPECT_THAT(FramesOfLog(game, "Inter Loading..."), ContainerEq(std::vector{init_frame}));
  EXPECT_THAT(FramesOfLog(game, "Rewarded Loading..."), ContainerEq(std::vector{init_frame}));
  EXPECT_EQ(FramesOfAd(game, "interstitial", "loaded").size(), 1u);
  EXPECT_EQ(FramesOfAd(game, "rewarded", "loaded").size(), 1u);
  EXPECT_TRUE(FramesOfAd(game, "appopen", "loaded").empty()) << "app-open loads only on demand";
  // A retry counter above zero would mean that a load had failed on the way to the loaded event.
  EXPECT_EQ(Controller().interstitialRetryAttempt, 0);
  EXPECT_EQ(Controller().rewardedRetryAttempt, 0);
}

TEST(AdStartUp, CreatesABlackBannerAtTopCentreAndAnMrecAtBottomLeftNeitherShown) {
  GameSession game;
  game.RunFor(1.0);  // every view loaded, still on the splash (the main menu shows the banner)

  const engine::AdViewState& banner = View(game, AdFormat::Banner);
  EXPECT_EQ(banner.unit, Controller().BannerAdUnitId);
  // MatchesRegex must match the whole string, so the unit has to be exactly 16 lowercase hex
  // digits with nothing around them.
  EXPECT_THAT(banner.unit, MatchesRegex("[0-9a-f]{16}"))
      << "the content's unit, not the placeholder";
  EXPECT_EQ(banner.position, AdViewPosition::TopCenter);
  // The outer parentheses are needed because the macro would otherwise split its arguments at the
  // commas inside the braces.
  EXPECT_EQ(banner.background, (Color{0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_TRUE(banner.loaded);
  EXPECT_FALSE(banner.shown);

  const engine::AdViewState& mrec = View(game, AdFormat::MRec);
  EXPECT_EQ(mrec.unit, Controller().MRecAdUnitId);
  EXPECT_THAT(mrec.unit, MatchesRegex("[0-9a-f]{16}"));
  EXPECT_EQ(mrec.position, AdViewPosition::BottomLeft);
  EXPECT_TRUE(mrec.loaded);
  EXPECT_FALSE(mrec.shown);

  // Exactly two views means that neither format was created twice and no other kind of view
  // exists.
  EXPECT_EQ(game.session().ads().Views().size(), 2u);
  EXPECT_FALSE(game.session().ads().ShowingFullscreen().has_value());
  // The banner and MREC lines are looked for in separate calls, so either may finish loading
  // first.
  EXPECT_TRUE(LoggedInOrder(game, {"Banner ad loaded"}));
  EXPECT_TRUE(LoggedInOrder(game, {"MRec ad loaded"}));
}

TEST(AdStartUp, TheControllerSurvivesTheSceneChangeAndInitialisesOnce) {
  GameSession game;
  // The address is kept so that the later comparison proves it is the same object, not a new
  // controller with equal values.
  ApplovinMasterScript* first = &Controller();
  ASSERT_TRUE(game.RunUntil([&] { return SceneLoads(game, "MainMenu") == 1; }, 5.0));
  game.RunFor(1.0);
  EXPECT_EQ(&Controller(), first);
  // The count covers the whole session, so a second initialisation after the scene change would
  // make it 2.
  EXPECT_EQ(game.Events("ad", "event", "initialised").size(), 1u);
  EXPECT_NE(Controller().rewardedadcanvas.get(), nullptr);
}

}  // namespace
}  // namespace ads_tests
