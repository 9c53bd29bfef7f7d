// The stored switch "NO_GAME_ADS": banners and MRECs appear only while it is
// 1; the ad front gates its interstitial and its hides too, the controller's
// own interstitial and hides are not gated.
#include <functional>

#include <gmock/gmock.h>

#include "ads_test_support.h"

namespace ads_tests {
namespace {

using engine::AdFormat;

// What is on screen, as letters: B the banner, M the MREC, I an interstitial.
struct SwitchCase {
  const char* name;
  // The fixture stores only values other than 1, so the cases with 1 run on whatever switch the
  // game has without a preset.
  int no_game_ads;
  std::function<void()> request;
  // Compared as text with OnScreen(), so the letters must stand in its order: "BM" can match, "MB"
  // never would.
  const char* views_before;  // "B", "M" or "BM", shown through the SDK before the request
  const char* on_screen_after;
};

AdsCaller& Front() { return AdsCaller::Instance(); }

// The table is built before any session exists. That works because each request is a lambda, which
// looks up its instance only when the test calls it.
const SwitchCase kCases[] = {
    // The controller.
    {"ControllerShowBanner_On", 1, [] { Controller().ShowBanner(); }, "", "B"},
    {"ControllerShowBanner_Off", 0, [] { Controller().ShowBanner(); }, "", ""},
    {"ControllerShowMrec_On", 1, [] { Controller().ShowMrec(); }, "", "M"},
    {"ControllerShowMrec_Off", 0, [] { Controller().ShowMrec(); }, "", ""},
    {"ControllerHideBanner_Off", 0, [] { Controller().HideBanner(); }, "BM", "M"},
    {"ControllerHideMrec_Off", 0, [] { Controller().HideMrec(); }, "BM", "B"},
    {"ControllerShowInterstitial_Off", 0, [] { Controller().ShowInterstitial(); }, "", "I"},
    // The ad front.
    {"FrontShowBanner_On", 1, [] { Front().ShowBanner(); }, "", "B"},
    {"FrontShowBanner_Off", 0, [] { Front().ShowBanner(); }, "", ""},
    {"FrontHideBanner_On", 1, [] { Front().HideBanner(); }, "BM", "M"},
    {"FrontHideBanner_Off", 0, [] { Front().HideBanner(); }, "BM", "BM"},
    {"FrontShowRectBanner_On", 1, [] { Front().ShowRectBanner(); }, "", "M"},
    {"FrontShowRectBanner_Off", 0, [] { Front().ShowRectBanner(); }, "", ""},
    {"FrontHideRectBanner_On", 1, [] { Front().HideRectBanner(); }, "BM", "B"},
    {"FrontHideRectBanner_Off", 0, [] { Front().HideRectBanner(); }, "BM", "BM"},
    {"FrontShowInterstitialAd_On", 1, [] { Front().ShowInterstitialAd(); }, "", "I"},
    {"FrontShowInterstitialAd_Off", 0, [] { Front().ShowInterstitialAd(); }, "", ""},
    {"FrontShowADS_On", 1, [] { Front().ShowADS(); }, "", "BMI"},
    {"FrontShowADS_Off", 0, [] { Front().ShowADS(); }, "", ""},
    {"FrontHideADS_On", 1, [] { Front().HideADS(); }, "M", "B"},
    {"FrontHideADS_Off", 0, [] { Front().HideADS(); }, "M", "M"},
    // Only exactly 1 lets ads through.
    {"FrontShowADS_Two", 2, [] { Front().ShowADS(); }, "", ""},
};

// Letters are added in the fixed order B, M, I, so two screens are equal exactly when their
// strings are. Asking for a banner or MREC view that was never created also records a test
// failure.
std::string OnScreen(GameSession& game) {
  std::string letters;
  if (BannerVisible(game)) letters += 'B';
  if (MrecVisible(game)) letters += 'M';
  if (ShowingFullscreen(game, AdFormat::Interstitial)) letters += 'I';
  return letters;
}

class AdsSwitch : public AdsTestWithParam<SwitchCase> {
 protected:
  // The empty first argument leaves the run options alone; the second callback fills the store
  // before the test body runs a frame. GetParam() works this early because GoogleTest sets the
  // parameter before it constructs the fixture.
  GameSession game{{}, [this] {
                     if (GetParam().no_game_ads != 1)
                       Prefs::SetInt("NO_GAME_ADS", GetParam().no_game_ads);
                   }};
};

TEST_P(AdsSwitch, RequestLeavesTheAdsAsTheSwitchAllows) {
  const SwitchCase& c = GetParam();
  game.RunFor(1.5);  // every format loaded, the main menu up
  // The menu's banner would otherwise add a B to every starting screen, and cases that start from
  // "" would stop at the check below.
  HideMenuBanner(game);
  const std::string before = c.views_before;
  // The views go up through the SDK because the controller's own show calls obey the switch: at 0
  // they would show nothing, and the hide cases would have nothing to hide.
  if (before.find('B') != std::string::npos)
    game.session().ads().ShowBanner(Controller().BannerAdUnitId);
  if (before.find('M') != std::string::npos)
    game.session().ads().ShowMRec(Controller().MRecAdUnitId);
  // Stops the case here if the setup failed; a hide request on an empty screen would otherwise
  // prove nothing.
  ASSERT_EQ(OnScreen(game), before);

  c.request();
  game.RunFrames(1);
  EXPECT_EQ(OnScreen(game), c.on_screen_after);
  // Ties the log line to the screen both ways: FrontShowADS_On ends in "BMI" and must have logged
  // it, FrontShowADS_Off ends in "" and must not have.
  EXPECT_EQ(game.Logged("Inter Showing"), OnScreen(game).find('I') != std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Requests, AdsSwitch, ::testing::ValuesIn(kCases), CaseName());

TEST(AdsSwitchCopy, TheFrontCopiesTheSwitchWhenItStarts) {
  GameSession game({}, [] { Prefs::SetInt("NO_GAME_ADS", 0); });
  game.RunFor(0.5);
  EXPECT_EQ(AdsCaller::Instance().adsStatus, 0);
}

struct RewardedReadyCase {
  const char* name;
  int no_game_ads;
  const char* fill_rate;
  bool ready;
};

class RewardedReadiness : public AdsTestWithParam<RewardedReadyCase> {};

// Rewarded views are not behind the switch.
TEST_P(RewardedReadiness, TheFrontAnswersTheSdksReadiness) {
  const RewardedReadyCase& c = GetParam();
  GameSession game(
      [&](engine::RunOptions& o) {
        o.ads = {{"fill_rate", c.fill_rate}};
      },
      [&] { Prefs::SetInt("NO_GAME_ADS", c.no_game_ads); });
  // Asked before the test has run a single frame, so the answer must be false even where the fill
  // rate is "1".
  EXPECT_FALSE(AdsCaller::Instance().CheckRewardedVideo()) << "nothing is loaded yet";
  game.RunFor(1.5);
  EXPECT_EQ(AdsCaller::Instance().CheckRewardedVideo(), c.ready);
}

INSTANTIATE_TEST_SUITE_P(Switch, RewardedReadiness,
                         ::testing::Values(RewardedReadyCase{"On", 1, "1", true},
                                           RewardedReadyCase{"Off", 0, "1", true},
                                           RewardedReadyCase{"NothingLoaded", 1, "0", false}),
                         CaseName());

}  // namespace
}  // namespace ads_tests
