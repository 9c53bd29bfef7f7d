// The ad front's currency notifications and the ShowAds marker that keeps the
// MREC up while its panel is open.
#include <gmock/gmock.h>

#include "ads/ShowAds.h"
#include "ads_test_support.h"

namespace ads_tests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The handler lists are static members of AdsCaller, while each handler writes into this fixture's
// own record, which is cleared between raises.
class CurrencyNotifications : public AdsTest {
 protected:
  GameSession game;
  std::vector<std::string> paid;
};

TEST_F(CurrencyNotifications, EachRunsEveryHandlerOfItsOwnListInOrder) {
  AdsCaller::_addcash.Add([this] { paid.push_back("cash A"); });
  AdsCaller::_addGold.Add([this] { paid.push_back("gold A"); });
  // Added after the gold handler, so a list shared by both currencies would show up as a wrong
  // entry or a wrong order.
  AdsCaller::_addcash.Add([this] { paid.push_back("cash B"); });

  AdsCaller::Instance()._Addcash();
  EXPECT_THAT(paid, ElementsAre("cash A", "cash B"));
  paid.clear();
  AdsCaller::Instance()._AddGold();
  EXPECT_THAT(paid, ElementsAre("gold A"));
  paid.clear();
  AdsCaller::Instance()._Addcash();
  EXPECT_THAT(paid, ElementsAre("cash A", "cash B")) << "raising does not use the handlers up";
}

TEST_F(CurrencyNotifications, WithNoHandlerNothingHappens) {
  // Only gold has a handler, so the cash notification runs on an empty list and must not reach the
  // gold one.
  AdsCaller::_addGold.Add([this] { paid.push_back("gold"); });
  AdsCaller::Instance()._Addcash();
  AdsCaller::Instance().Retrive();
  EXPECT_THAT(paid, IsEmpty());
}

// A panel as a screen carries it: built closed, opened and closed later.
GameObject& ClosedPanel() {
  GameObject& panel = GameObject::Create("Panel");
  // Closed before ShowAds is added, so that adding the component does not count as an opening.
  panel.SetActive(false);
  panel.AddComponent<ShowAds>();
  return panel;
}

// The parameter is the stored value of NO_GAME_ADS. Despite that name, 1 lets the MREC show and 0
// keeps it away.
class ShowAdsPanel : public AdsTestWithParam<int> {
 protected:
  GameSession game{{}, [this] { Prefs::SetInt("NO_GAME_ADS", GetParam()); }};
  void SetUp() override {
    AdsTestWithParam<int>::SetUp();
    // Waits up to 5 seconds for the main menu's first load, then hides the menu's banner, so that
    // a banner seen later could only come from the panel.
    ASSERT_TRUE(game.RunUntil([&] { return SceneLoads(game, "MainMenu") == 1; }, 5.0));
    HideMenuBanner(game);
  }
};

TEST_P(ShowAdsPanel, TheMrecIsUpExactlyWhileThePanelIsOpenAndTheSwitchIsOn) {
  const bool switch_on = GetParam() == 1;
  GameObject& panel = ClosedPanel();
  // Each change is given one frame before the ad's state is read.
  game.RunFrames(1);
  EXPECT_FALSE(MrecVisible(game));

  panel.SetActive(true);
  game.RunFrames(1);
  EXPECT_EQ(MrecVisible(game), switch_on);
  EXPECT_FALSE(BannerVisible(game)) << "the panel asks for the MREC only";

  panel.SetActive(false);
  game.RunFrames(1);
  EXPECT_FALSE(MrecVisible(game));

  panel.SetActive(true);
  game.RunFrames(1);
  EXPECT_EQ(MrecVisible(game), switch_on) << "every opening shows it again";
}

TEST_P(ShowAdsPanel, DestroyingAnOpenPanelTakesTheMrecDown) {
  GameObject& panel = ClosedPanel();
  panel.SetActive(true);
  game.RunFrames(1);
  // Makes sure the MREC is really up in the On case; without this its absence at the end would
  // prove nothing.
  ASSERT_EQ(MrecVisible(game), GetParam() == 1);
  Object::Destroy(panel);
  game.RunFrames(1);
  EXPECT_FALSE(MrecVisible(game));
}

// Runs each panel test with the stored switch at 1 and at 0, named On and Off.
INSTANTIATE_TEST_SUITE_P(Switch, ShowAdsPanel, ::testing::Values(1, 0),
                         [](const auto& test) { return test.param == 1 ? "On" : "Off"; });

}  // namespace
}  // namespace ads_tests
