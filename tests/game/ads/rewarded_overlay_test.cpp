// A screen's rewarded request through the ad controller's overlay: MREC down,
// load, 6 s, show, 2 s, overlay closed; the handler of the latest request is
// the one paid.
#include <gmock/gmock.h>

#include "ads/ShowRewardedAdsApplovin.h"
#include "ads_test_support.h"
#include "platform/time.h"

namespace ads_tests {
namespace {

using ::testing::ElementsAre;

// Each test starts on the loaded main menu and has its reward handlers append a name to paid, so
// one list shows which handler ran, how many times and in what order.
class RewardedRequest : public AdsTest {
 protected:
  GameSession game;
  std::vector<std::string> paid;

  void SetUp() override {
    AdsTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so a session that misses the menu
    // within 5 s is reported here and not as a wrong payment later.
    ASSERT_TRUE(game.RunUntil([&] { return SceneLoads(game, "MainMenu") == 1; }, 5.0));
  }
  bool OverlayOpen() { return RewardedOverlay().activeSelf(); }
  // Runs past the overlay's close and the view's end.
  void RunUntilPaidOrOver() {
    // The assertion returns from this helper only, not from the test that called it. The extra
    // frame below lets a payment made just after the dismissal line still reach paid.
    ASSERT_TRUE(game.RunUntil([&] { return game.Logged("Rewarded ad dismissed"); }, 20.0));
    game.RunFrames(1);
  }
};

TEST_F(RewardedRequest, RunsItsSequenceOnScaledTimeEvenFromAPausedGame) {
  Controller().ShowMrec();
  game.RunFrames(1);
  ASSERT_TRUE(MrecVisible(game));
  Time::setTimeScale(0.0f);  // a paused game
  game.RunFrames(1);

  const long long opened = CurrentFrame(game);
  RequestReward([this] { paid.push_back("continue"); });
  EXPECT_FALSE(MrecVisible(game)) << "the MREC goes at once";
  // The request itself has to lift the pause, because the 6 s and 2 s waits run on scaled time and
  // would stand still at scale 0.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // Start-up has already logged this line once, so back() picks the load that belongs to this
  // request.
  EXPECT_EQ(FramesOfLog(game, "Rewarded Loading...").back(), opened);

  ASSERT_TRUE(game.RunUntil([&] { return !OverlayOpen(); }, 20.0));
  // Six seconds of loading plus two after the show make 8 * kFps frames, with one frame allowed
  // for rounding.
  EXPECT_NEAR(CurrentFrame(game) - opened, 8 * kFps, 1);
  const std::vector<long long> shown = FramesOfLog(game, "Rewarded Showing");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(shown.front() - opened, 6 * kFps, 1);

  RunUntilPaidOrOver();
  EXPECT_THAT(paid, ElementsAre("continue"));
  EXPECT_TRUE(LoggedInOrder(game, {"Rewarded Showing", "Rewarded ad received reward"}));
}

// The second request comes 2 s into the first. If it restarted the sequence, the overlay would
// close 10 s after opened and not after 8.
TEST_F(RewardedRequest, ASecondRequestBeforeThePayReplacesTheFirstHandlerAndDoesNotRestart) {
  const long long opened = CurrentFrame(game);
  RequestReward([this] { paid.push_back("first"); });
  game.RunFor(2.0);
  RequestReward([this] { paid.push_back("second"); });

  ASSERT_TRUE(game.RunUntil([&] { return !OverlayOpen(); }, 20.0));
  EXPECT_NEAR(CurrentFrame(game) - opened, 8 * kFps, 1) << "the first opening's timing holds";
  RunUntilPaidOrOver();
  EXPECT_THAT(paid, ElementsAre("second"));
  EXPECT_EQ(FramesOfLog(game, "Rewarded Showing").size(), 1u);
  const std::vector<long long> loads = FramesOfLog(game, "Rewarded Loading...");
  // The start-up load, the overlay's one, the reload after the view.
  EXPECT_EQ(loads.size(), 3u);
}

TEST_F(RewardedRequest, AVideoThatIsNotReadyPaysNothingAndTheOverlayStillCloses) {
  // The start-up ad is already loaded and can still be shown. With fill at zero the reload after
  // it fails, which leaves the next request without a video.
  SetFillRate(game, 0.0);
  Controller().ShowRewardedAd();  // uses up the loaded one
  ASSERT_TRUE(game.RunUntil([&] { return game.Logged("Rewarded ad dismissed"); }, 10.0));

  RequestReward([this] { paid.push_back("top-up"); });
  ASSERT_TRUE(game.RunUntil([&] { return !OverlayOpen(); }, 20.0));
  // The further 6 s give a late payment time to show up before the list is checked for being
  // empty.
  game.RunFor(6.0);
  EXPECT_TRUE(game.Logged("Rewarded Ad not ready"));
  EXPECT_THAT(paid, ::testing::IsEmpty());
}

struct CloseCase {
  const char* name;
  bool plain_variant;  // ShowRewardedAdsApplovin instead of the content's ShowRewardedAd
  int remove_ads;
  int no_game_ads;
  bool banner_after;
};

// The first row is the one where the banner returns: RemoveAds 0, NO_GAME_ADS 1 and the content's
// own overlay. Each later row changes exactly one of those three, so a failing row names the
// condition that broke.
const CloseCase kCloses[] = {
    {"BannerComesBack", false, 0, 1, true},
    {"RemoveAdsKeepsItAway", false, 1, 1, false},
    {"SwitchOffKeepsItAway", false, 0, 0, false},
    {"PlainVariantLeavesItAlone", true, 0, 1, false},
};

class OverlayClose : public AdsTestWithParam<CloseCase> {
 protected:
  GameSession game{{}, [this] {
                     Prefs::SetInt("RemoveAds", GetParam().remove_ads);
                     Prefs::SetInt("NO_GAME_ADS", GetParam().no_game_ads);
                   }};
};

TEST_P(OverlayClose, SetsTimeBackToFullSpeedAndBringsTheBannerBackAsAllowed) {
  const CloseCase& c = GetParam();
  ASSERT_TRUE(game.RunUntil([&] { return SceneLoads(game, "MainMenu") == 1; }, 5.0));
  HideMenuBanner(game);
  if (c.plain_variant) {
    GameObject& overlay = GameObject::Create("PlainOverlay");
    // The object is switched off before the component is added, so that the overlay opens through
    // the request and not while it is being built.
    overlay.SetActive(false);
    overlay.AddComponent<ShowRewardedAdsApplovin>();
    Controller().rewardedadcanvas = &overlay;
  }
  RequestReward([] {});
  // Seven seconds fall between the show at 6 s and the close at 8 s.
  game.RunFor(7.0);  // the video is up
  ASSERT_FALSE(BannerVisible(game));
  // Opening has already set the scale to 1, so another value is needed here to prove that closing
  // sets it too.
  Time::setTimeScale(0.5f);
  ASSERT_TRUE(game.RunUntil([&] { return !RewardedOverlay().activeSelf(); }, 10.0));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  game.RunFrames(1);
  EXPECT_EQ(BannerVisible(game), c.banner_after);
}

INSTANTIATE_TEST_SUITE_P(Closes, OverlayClose, ::testing::ValuesIn(kCloses), CaseName());

}  // namespace
}  // namespace ads_tests
