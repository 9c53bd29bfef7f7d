// The main menu: registration, the back key, the panels it opens, the
// top-ups with and without a connection, leaving and the ad requests.
#include "menus/MainMenuController.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "ads/AdsCaller.h"
#include "ads/ApplovinMasterScript.h"
#include "app/DataManager.h"
#include "app/LoadingScript.h"
#include "app/SoundManager.h"
#include "engine/ui/focus_navigation.h"
#include "game/menus/menu_session.h"
#include "platform/scenes.h"
#include "platform/store.h"
#include "support/case_names.h"

namespace menu_tests {
namespace {

// These tests run the menu inside a whole game session: Start() brings it up, optionally offline
// or with preferences written first, and the tests then call the controller, click buttons or
// press the back key. Settle() is used after opening or closing a panel, because a toggle that
// comes during a slide is ignored, and several tests rely on that rule on purpose. Results are
// read from the labels, the panels, the stored preferences and the session's recorded events.
constexpr const char* kExit = "Canvas/Exit";
constexpr const char* kNotice = "Canvas/NoConnection";
constexpr const char* kCashPanel = "Canvas/CashTopUp";
constexpr const char* kGoldPanel = "Canvas/GoldTopUp";
constexpr const char* kCalendar = "Canvas/DailyReward";
constexpr const char* kCashText = "Canvas/Header/Cash/Amount";
constexpr const char* kGoldText = "Canvas/Header/Gold/Amount";
// The four groups around the edge of the menu, which the daily reward calendar hides and
// MainmenuPanels() brings back together.
constexpr const char* kMenuPanels[] = {"Canvas/Header", "Canvas/Footer", "Canvas/Left", "Canvas/Right"};

// Reads the live data manager, so it can be used only once Start() has created one.
int Cash() { return DataManager::instance->Cash; }
int Gold() { return DataManager::instance->Gold; }

TEST_F(MenuTest, StartShowsTheStoredBalancesAndProgressAndPlaysTheMenuMusic) {
  // The values go into the preferences before the session starts, so the labels can show them only
  // if start-up loaded them.
  Start({.before_start = [] {
    Prefs::SetInt("Cash", 1234);
    Prefs::SetInt("Gold", 56);
    Prefs::SetInt("LevelsCompleted", 3);
  }});
  EXPECT_EQ(Label(kCashText), "1234");
  EXPECT_EQ(Label(kGoldText), "56");
  EXPECT_EQ(Label("Canvas/Header/Levels/Count"), "3/10");
  const Slider* progress = At<Slider>("Canvas/Header/Levels/Bar");
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->maxValue(), 10.0f);
  EXPECT_EQ(progress->value(), 3.0f);
  EXPECT_TRUE(SoundManager::instance->MenuSounds->isPlaying());
  for (const char* panel : kMenuPanels) EXPECT_TRUE(Shown(panel)) << panel;
}

TEST_F(MenuTest, ASecondControllerRemovesItselfAndTheRegisteredOneStays) {
  Start();
  MainMenuController* registered = MainMenuController::instance.get();
  GameObject& other = GameObject::Create("SecondMenu");
  other.AddComponent<MainMenuController>();
  // Gives the second controller a frame to start, notice the registered one and remove itself. Its
  // game object stays, which is why the component can be looked up afterwards.
  game().RunFrames(1);
  EXPECT_EQ(MainMenuController::instance.get(), registered);
  EXPECT_EQ(other.GetComponent<MainMenuController>(), nullptr);
  // Its handlers went with it: one notification pays once.
  const int before = Cash();
  // If the removed controller had left its handler behind, this would pay 200 instead of 100.
  AdsCaller::Instance()._Addcash();
  EXPECT_EQ(Cash(), before + 100);
}

TEST_F(MenuTest, ANewMainMenuSceneRegistersItsOwnController) {
  Start();
  // A handle turns false once its object is destroyed, so it can be tested after the scene change
  // where a raw pointer could not.
  const Handle<MainMenuController> first = MainMenuController::instance;
  DataManager::instance->SetCash(777);  // not shown until a menu refreshes
  SceneManager::LoadSceneAsync("MainMenu");
  // The first MainMenu event came from Start(), so the second one marks the reload.
  ASSERT_TRUE(game().RunUntil([&] { return game().Events("scene", "name", "MainMenu").size() == 2; }));
  game().RunFrames(1);
  EXPECT_FALSE(first) << "went with its scene";
  ASSERT_TRUE(MainMenuController::instance);
  EXPECT_EQ(Label(kCashText), "777") << "the new one refreshed its own labels";
}

TEST_F(MenuTest, BackKeyTwiceOpensThenClosesTheExitConfirmationIgnoringAPressMidSlide) {
  Start();
  ASSERT_FALSE(Shown(kExit));
  PressBack();
  EXPECT_TRUE(Shown(kExit));
  PressBack();  // still sliding in: ignored
  Settle();
  EXPECT_TRUE(Shown(kExit));
  // The panel is at rest now, so this press is accepted and closes it, unlike the one made
  // mid-slide.
  PressBack();
  Settle();
  EXPECT_FALSE(Shown(kExit));
}

// The back key over another panel presses that panel's close button and
// leaves the exit confirmation closed.
struct BackOverPanel {
  const char* name;
  const char* open_with;  // the button that opens the panel
  const char* panel;
};

// Lets GoogleTest report a failing row by its name.
void PrintTo(const BackOverPanel& c, std::ostream* os) { *os << c.name; }

class BackKeyOverAPanel : public MenuTestWithParam<BackOverPanel> {};

TEST_P(BackKeyOverAPanel, ClosesThatPanelOnly) {
  const BackOverPanel& c = GetParam();
  Start();
  At<Button>(c.open_with)->Click();
  Settle();
  // Checked on the object's active flag, before and after, so the test proves that the back key
  // closed a panel that was really open.
  ASSERT_TRUE(Object(c.panel)->activeSelf());
  PressBack();
  Settle();
  EXPECT_FALSE(Object(c.panel)->activeSelf());
  EXPECT_FALSE(Shown(kExit));
  for (const char* panel : kMenuPanels) EXPECT_TRUE(Shown(panel)) << panel;
  // With no panel left on top, the same key returns to its usual job, which shows that the earlier
  // press was used up by the panel.
  PressBack();  // the menu itself again: the confirmation
  EXPECT_TRUE(Shown(kExit));
}

INSTANTIATE_TEST_SUITE_P(
    Panels, BackKeyOverAPanel,
    ::testing::Values(BackOverPanel{"Settings", "Canvas/Right/Settings", "Canvas/Settings"},
                      BackOverPanel{"Shop", "Canvas/Right/Shop", "Canvas/Shop"},
                      BackOverPanel{"DailyReward", "Canvas/Right/DailyReward", kCalendar},
                      BackOverPanel{"CashTopUp", "Canvas/Header/Cash/More", kCashPanel},
                      BackOverPanel{"GoldTopUp", "Canvas/Header/Gold/More", kGoldPanel}),
    testing_support::ByName());

TEST_F(MenuTest, DailyRewardTwiceHidesTheMenuThenOnlyTheCalendar) {
  Start();
  Menu().DailyRewardUI();
  Settle();
  EXPECT_TRUE(Object(kCalendar)->activeSelf());
  for (const char* panel : kMenuPanels) EXPECT_FALSE(Shown(panel)) << panel;
  // The second call closes the calendar but does not restore the menu groups. That takes the
  // separate MainmenuPanels() call below.
  Menu().DailyRewardUI();
  Settle();
  EXPECT_FALSE(Object(kCalendar)->activeSelf());
  for (const char* panel : kMenuPanels) EXPECT_FALSE(Shown(panel)) << "stays hidden: " << panel;
  Menu().MainmenuPanels();
  Settle();
  for (const char* panel : kMenuPanels) EXPECT_TRUE(Shown(panel)) << panel;
}

// Each top-up from a closed cash and gold panel, online and offline.
struct TopUpCase {
  const char* name;
  bool offline;
  void (MainMenuController::*op)();
  int cash_paid;
  int gold_paid;
  // The last three fields give the panel states after the slides have finished, starting from all
  // three closed.
  bool cash_panel_after;
  bool gold_panel_after;
  bool notice_after;
};

void PrintTo(const TopUpCase& c, std::ostream* os) { *os << c.name; }

class TopUp : public MenuTestWithParam<TopUpCase> {};

TEST_P(TopUp, PaysItsAmountAndLeavesThePanelsAsThePopupAllows) {
  const TopUpCase& c = GetParam();
  Start({.offline = c.offline});
  // Read after the start, so the checks compare differences and do not depend on the opening
  // balances.
  const int cash = Cash();
  const int gold = Gold();
  (Menu().*c.op)();
  Settle();
  EXPECT_EQ(Cash(), cash + c.cash_paid);
  EXPECT_EQ(Gold(), gold + c.gold_paid);
  // Reading the preference as well as the manager shows that the payment was saved and not just
  // held in memory.
  EXPECT_EQ(Prefs::GetInt("Cash", 0), cash + c.cash_paid) << "stored at once";
  EXPECT_EQ(Prefs::GetInt("Gold", 0), gold + c.gold_paid);
  EXPECT_EQ(Label(kCashText), std::to_string(cash + c.cash_paid));
  EXPECT_EQ(Label(kGoldText), std::to_string(gold + c.gold_paid));
  EXPECT_EQ(Shown(kCashPanel), c.cash_panel_after);
  EXPECT_EQ(Shown(kGoldPanel), c.gold_panel_after);
  EXPECT_EQ(Shown(kNotice), c.notice_after);
}

using M = MainMenuController;
// Every row pays its amount with or without a connection; being offline changes only which panels
// open. For example, AddCashNotificationOffline still adds 100 but opens the notice in place of
// the cash panel.
INSTANTIATE_TEST_SUITE_P(
    Menu, TopUp,
    ::testing::Values(
        TopUpCase{"AddCashNotificationOnline", false, &M::addcash, 100, 0, true, false, false},
        TopUpCase{"AddCashNotificationOffline", true, &M::addcash, 100, 0, false, false, true},
        TopUpCase{"AddGoldNotificationOnline", false, &M::AddGold, 0, 50, false, true, false},
        TopUpCase{"AddGoldNotificationOffline", true, &M::AddGold, 0, 50, false, false, true},
        // The extra toggle lands mid-slide online; offline it opens the closed panel.
        TopUpCase{"CashRewardOnline", false, &M::addcashRewardEvent, 50, 0, true, false, false},
        TopUpCase{"CashRewardOffline", true, &M::addcashRewardEvent, 50, 0, true, false, true},
        TopUpCase{"GoldRewardOnline", false, &M::AddGoldRewardEvent, 0, 20, false, true, false},
        TopUpCase{"GoldRewardOffline", true, &M::AddGoldRewardEvent, 0, 20, false, true, true}),
    testing_support::ByName());

// The panel starts open here, so the reward's first toggle closes it. In the CashRewardOnline row
// it starts closed, and the same two toggles leave it open.
TEST_F(MenuTest, ARewardWhileTheCashPanelIsOpenClosesItOnce) {
  Start();
  Menu().CashPanelUI();
  Settle();
  ASSERT_TRUE(Shown(kCashPanel));
  const int cash = Cash();
  Menu().addcashRewardEvent();
  Settle();
  EXPECT_EQ(Cash(), cash + 50);
  EXPECT_FALSE(Shown(kCashPanel)) << "the second toggle came mid-slide and was ignored";
}

TEST_F(MenuTest, AddScoreWithAConnectionPaysAndOpensTheCashPanel) {
  Start();
  const int cash = Cash();
  Menu().AddScore(250);
  Settle();
  EXPECT_EQ(Cash(), cash + 250);
  EXPECT_TRUE(Shown(kCashPanel));
  EXPECT_FALSE(Shown(kNotice));
}

TEST_F(MenuTest, AddScoreOfflinePaysNothingAndShowsTheNotice) {
  Start({.offline = true});
  const int cash = Cash();
  Menu().AddScore(250);
  Settle();
  EXPECT_EQ(Cash(), cash);
  // The default of -1 tells a key that was never written from one holding 0.
  EXPECT_EQ(Prefs::GetInt("Cash", -1), -1) << "nothing written";
  EXPECT_FALSE(Shown(kCashPanel));
  EXPECT_TRUE(Shown(kNotice));
}

TEST_F(MenuTest, ARewardedTopUpAsksForAViewAndPaysOnlyWhenTheRewardArrives) {
  Start();
  // The request must clear this handler; if it only added its own, the count below would be 2.
  ApplovinMasterScript::rewardEvent.Add([] {});  // a stale handler from another screen
  const int gold = Gold();
  Menu().AddGoldRewarded();
  EXPECT_EQ(ApplovinMasterScript::rewardEvent.size(), 1u) << "cleared, then ours";
  GameObject* overlay = ApplovinMasterScript::Instance().rewardedadcanvas.get();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->activeSelf());
  // The request alone pays nothing. The 20 gold comes when the event is invoked, which the test
  // does in place of the ad network.
  EXPECT_EQ(Gold(), gold);
  ApplovinMasterScript::rewardEvent.Invoke();
  EXPECT_EQ(Gold(), gold + 20);
}

TEST_F(MenuTest, ARewardedTopUpOfflineAsksForNothing) {
  Start({.offline = true});
  // One handler is in place beforehand, so an unchanged count shows that the refused request
  // neither cleared the event nor added to it.
  ApplovinMasterScript::rewardEvent.Add([] {});
  Menu().AddCashRewarded();
  Settle();
  EXPECT_EQ(ApplovinMasterScript::rewardEvent.size(), 1u) << "left as it was";
  EXPECT_TRUE(Shown(kNotice));
}

TEST_F(MenuTest, AdFrontNotificationsReachTheMenuOnlyWhileItIsEnabled) {
  Start();
  const int cash = Cash();
  const int gold = Gold();
  AdsCaller::Instance()._Addcash();
  AdsCaller::Instance()._AddGold();
  EXPECT_EQ(Cash(), cash + 100);
  EXPECT_EQ(Gold(), gold + 50);
  // Disabling the menu must detach it from the ad front, so the next two notifications leave both
  // balances where they were.
  Menu().gameObject().SetActive(false);
  AdsCaller::Instance()._Addcash();
  AdsCaller::Instance()._AddGold();
  EXPECT_EQ(Cash(), cash + 100);
  EXPECT_EQ(Gold(), gold + 50);
}

TEST_F(MenuTest, PlayLeavesThroughTheLoadingPanelWithTheMusicPaused) {
  Start();
  GameObject* loading = Object("Canvas/LoadingPanel");
  ASSERT_NE(loading, nullptr);
  // The panel has to be closed before the click, or finding it active afterwards would prove
  // nothing.
  ASSERT_FALSE(loading->activeSelf());
  At<Button>("Canvas/Right/Play")->Click();
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_EQ(loading->GetComponent<LoadingScript>()->LoadingScene, "LevelSelection");
  EXPECT_FALSE(SoundManager::instance->MenuSounds->isPlaying());
}

TEST_F(MenuTest, KeyboardFocusStartsOnPlayAndOnAPanelsCloseButton) {
  Start();
  // The first move only reveals the frame on the current focus, Play. The second one really moves
  // it, down to Settings.
  engine::MoveFocus(engine::FocusMove::Down);  // shows the frame where the focus is
  EXPECT_EQ(engine::FramedFocus(engine::Screen()), At<Button>("Canvas/Right/Play"));
  engine::MoveFocus(engine::FocusMove::Down);
  ASSERT_EQ(engine::FramedFocus(engine::Screen()), At<Button>("Canvas/Right/Settings"));
  // Activates the focused Settings button, so its panel opens from the keyboard and takes the
  // focus to its Ok button.
  engine::ClickFocus();
  Settle();
  EXPECT_EQ(engine::FramedFocus(engine::Screen()), At<Button>("Canvas/Settings/Card/Ok"))
      << "the panel is the scope now";
}

TEST_F(MenuTest, TheOutsideLinksComeFromTheSettingsAndOpenThroughTheUrlRule) {
  Start();
  struct Link {
    const char* button;
    // A pointer to the controller's string field, so each row can check the configured address as
    // well as the button that opens it.
    std::string MainMenuController::*field;
    const char* url;
  };
  const Link links[] = {{"Canvas/Left/Rate", &M::LikeItString, "https://salvo-game.example/rate"},
                        {"Canvas/Left/MoreGames", &M::MoreGamesString, "https://salvo-game.example/games"},
                        {"Canvas/Left/Privacy", &M::PrivacyString, "https://salvo-game.example/privacy"}};
  for (const Link& link : links) {
    EXPECT_EQ(Menu().*link.field, link.url);
    At<Button>(link.button)->Click();
    // The opened address is looked for among the session's recorded events.
    EXPECT_FALSE(game().Events("url", "url", link.url).empty()) << link.button;
  }
}

TEST_F(MenuTest, ReachedFromTheSplashTheMenuShowsTheBannerAndTakesTheMrecAwayWhenItGoes) {
  // A session of its own is used instead of Start(), so that the menu is reached by way of the
  // splash scene.
  GameSession game;
  ASSERT_TRUE(game.RunUntil([] { return SceneManager::activeSceneName() == "MainMenu"; }));
  game.RunFrames(2);
  EXPECT_TRUE(ads_tests::BannerVisible(game));
  // The test puts the MREC up itself, so that its disappearance after the scene change can be put
  // down to the menu going away.
  game.session().ads().ShowMRec(ApplovinMasterScript::Instance().MRecAdUnitId);
  ASSERT_TRUE(ads_tests::MrecVisible(game));
  SceneManager::LoadSceneAsync("GamePlay");
  ASSERT_TRUE(game.RunUntil([] { return SceneManager::activeSceneName() == "GamePlay"; }));
  EXPECT_FALSE(ads_tests::MrecVisible(game));
}

TEST_F(MenuTest, WithAdsSwitchedOffTheConfirmationsNeitherShowTheBannerNorTouchTheMrec) {
  // A stored 0 under this key means that ads are off; the banner check below confirms it.
  Start({.before_start = [] { Prefs::SetInt("NO_GAME_ADS", 0); }});
  game().RunFor(1.0);  // every format loaded
  game().session().ads().ShowMRec(ApplovinMasterScript::Instance().MRecAdUnitId);
  // Fixes the starting point, banner hidden and MREC visible. Both must be the same after the two
  // confirmations.
  ASSERT_FALSE(ads_tests::BannerVisible(game()));
  ASSERT_TRUE(ads_tests::MrecVisible(game()));
  Menu().ExitNoClicked();
  Menu().SettingOkClicked();
  // Two frames let a banner or MREC change take effect before the check, so a late one would not
  // be overlooked.
  game().RunFrames(2);
  EXPECT_FALSE(ads_tests::BannerVisible(game()));
  EXPECT_TRUE(ads_tests::MrecVisible(game()));
}

TEST_F(MenuTest, WithAdsOnTheConfirmationsBringTheBannerBackAndHideTheMrec) {
  Start();
  game().RunFor(1.0);
  // Shown by hand so that the confirmation has an MREC to hide. This is the counterpart of the
  // test above, with ads left on.
  game().session().ads().ShowMRec(ApplovinMasterScript::Instance().MRecAdUnitId);
  Menu().ExitNoClicked();
  game().RunFrames(2);
  EXPECT_TRUE(ads_tests::BannerVisible(game()));
  EXPECT_FALSE(ads_tests::MrecVisible(game()));
}

}  // namespace
}  // namespace menu_tests
