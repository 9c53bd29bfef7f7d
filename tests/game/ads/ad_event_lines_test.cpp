// The controller's log lines for the SDK's display, click and revenue events,
// and banner and MREC load failures, which are logged and never retried by the
// controller (the network refreshes its views by itself).
#include <functional>

#include <gmock/gmock.h>

#include "ads_test_support.h"

namespace ads_tests {
namespace {

using engine::AdFormat;

// The lines are the whole expected log of the action, in order; an extra line fails the case as
// much as a missing one.
struct LinesCase {
  const char* name;
  std::function<void(GameSession&)> act;
  std::vector<std::string> lines;
};

void ClickThrough(GameSession& game, AdFormat format, const std::string& unit) {
  // The frame lets the ad just shown come up before it is clicked.
  game.RunFrames(1);
  game.session().ads().Click(format, unit);
}

// The table is built before any session exists, so the controller and its unit ids are fetched
// inside the lambdas, when a case runs.
const LinesCase kCases[] = {
    {"InterstitialShown",
     [](GameSession&) { Controller().ShowInterstitial(); },
     {"Inter Showing", "Interstitial revenue paid"}},
    {"RewardedShownAndClicked",
     [](GameSession& game) {
       Controller().ShowRewardedAd();
       ClickThrough(game, AdFormat::Rewarded, Controller().RewardedAdUnitId);
     },
     {"Rewarded Showing", "Rewarded ad displayed", "Rewarded ad revenue paid",
      "Rewarded ad clicked"}},
    {"BannerShownAndClicked",
     [](GameSession& game) {
       Controller().ShowBanner();
       ClickThrough(game, AdFormat::Banner, Controller().BannerAdUnitId);
     },
     {"Banner ad revenue paid", "Banner ad clicked"}},
    {"MrecShownAndClicked",
     [](GameSession& game) {
       Controller().ShowMrec();
       ClickThrough(game, AdFormat::MRec, Controller().MRecAdUnitId);
     },
     {"MRec ad revenue paid", "MRec ad clicked"}},
};

class EventLines : public AdsTestWithParam<LinesCase> {
 protected:
  GameSession game;
};

TEST_P(EventLines, AreLoggedInTheOrderTheEventsCome) {
  game.RunFor(1.5);
  // The menu's banner is taken down before the count below, so its lines and those of the start-up
  // stay out of the comparison, and the banner case starts with none showing.
  HideMenuBanner(game);
  const std::size_t before = game.LogLines().size();
  GetParam().act(game);
  game.RunFor(1.0);
  // One copy of the log serves for both iterators, which must come from the same container. If 12
  // lines were there before the action, the comparison starts at the 13th.
  const std::vector<std::string> all = game.LogLines();
  const std::vector<std::string> lines(all.begin() + static_cast<std::ptrdiff_t>(before),
                                       all.end());
  EXPECT_THAT(lines, ::testing::ContainerEq(GetParam().lines));
}

INSTANTIATE_TEST_SUITE_P(Events, EventLines, ::testing::ValuesIn(kCases), CaseName());

TEST(ViewLoadFailures, AreLoggedOnceAndNotRetried) {
  // The network's own refresh comes after the run: the controller never retries a view.
  GameSession game([](engine::RunOptions& o) {
    // A fill rate of 0 makes the loads fail with NoFill, and an interval of 1000 lies far beyond
    // the 70 seconds run here.
    o.ads = {{"fill_rate", "0"}, {"view_retry_interval", "1000"}};
  });
  game.RunFor(70.0);
  EXPECT_EQ(FramesOfAd(game, "banner", "load_failed").size(), 1u);
  EXPECT_EQ(FramesOfAd(game, "mrec", "load_failed").size(), 1u);
  EXPECT_EQ(FramesOfLog(game, "Banner ad failed to load with error code: NoFill").size(), 1u);
  EXPECT_EQ(FramesOfLog(game, "MRec ad failed to load with error code: NoFill").size(), 1u);
  // More than one interstitial failure proves that the run is long enough for the controller to
  // retry, so the single failures of the two views mean something.
  EXPECT_GT(FramesOfAd(game, "interstitial", "load_failed").size(), 1u)
      << "unlike the fullscreen formats";
}

}  // namespace
}  // namespace ads_tests
