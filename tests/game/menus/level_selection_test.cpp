// The mode and level selection screen's controller on a screen built in code:
// first visits, locks and highlights, picking a mode and a level, the free
// unlock, top-ups with and without a connection, rewarded requests, the ad
// front's notifications and leaving through the loading panel.
#include <gmock/gmock.h>

#include <optional>

#include "ads/AdsCaller.h"
#include "ads/ApplovinMasterScript.h"
#include "app/DataManager.h"
#include "app/LoadingScript.h"
#include "app/SoundManager.h"
#include "engine/runtime/application_state.h"
#include "game/level/level_world.h"
#include "menus/LevelSelectionController.h"
#include "platform/application.h"
#include "platform/store.h"

namespace menus_tests {
namespace {

using level_tests::kFps;
using ::testing::ElementsAre;

// The tests build the controller through Screen(), act on it by direct calls, and read the result
// back from the object tree, the stored preferences and the base fixture's records of writes,
// sounds and log lines. The fixture's constructor makes the sound and data managers first, so a
// test can set the mode, balances and flags before Screen() activates the controller. The helpers
// that inspect buttons find them by child index, so they depend on the order in which Screen()
// adds children. Parameterised suites cover the two modes, the lock values and the top-ups.
constexpr int kLevels = 5;

class LevelSelection : public level_tests::LevelWorld {
 protected:
  // Both managers exist before the test body runs, so a test can store a mode or balance ahead of
  // Screen() and have start-up pick it up.
  LevelSelection() {
    sound = &Object("Sound").AddComponent<SoundManager>();
    store = &Object("Store").AddComponent<DataManager>();
  }

  // The screen as the scene lays it out: the mode panel showing, both level
  // panels hidden, every level button pressable with its lock showing.
  LevelSelectionController& Screen() {
    // The root starts inactive so that the controller does not start while its fields are still
    // unset. SetActive(true) comes only after the last field is wired.
    GameObject& root = Object("Screen", false);
    AddAudioSource(root);
    LevelSelectionController& c = root.AddComponent<LevelSelectionController>();
    c.ModePanel = &NewPopup("ModePanel", true).gameObject();
    for (int mode = 0; mode < 2; ++mode) {
      GameObject& button = Object("Mode" + std::to_string(mode));
      // ModeHighlights() reads this frame as child 0 of the mode button, so it must stay the first
      // child.
      Child(button, "Highlight");
      c.ModesObj.emplace_back(&button);
      GameObject& panel = NewPopup("Levels" + std::to_string(mode), false).gameObject();
      // The level buttons sit at panel, child 0 (Card), child 0 (Buttons), child n. LevelButton()
      // walks the same path, so a change of nesting here must be made there too.
      GameObject& row = Child(Child(panel, "Card"), "Buttons");
      for (int level = 0; level < kLevels; ++level) {
        GameObject& entry = Child(row, "Level" + std::to_string(level));
        entry.AddComponent<Button>();
        // The order matters: the lock is child 0 and the highlight is child 1, and LockShown() and
        // LevelHighlights() read them by those indexes.
        Child(entry, "Lock");
        Child(entry, "Highlight");
      }
      c.Levels.emplace_back(&panel);
      // The highlighter list holds the row whose direct children are the level buttons, while
      // Levels holds the whole popup panel.
      c.HighlighterObj.emplace_back(&row);
    }
    c.CongretsPanel = &MessagePanel("Congrets");
    c.UnlockThisLevelPanel = &MessagePanel("UnlockThisLevel");
    GameObject& loading = Object("Loading", false);
    loading.AddComponent<LoadingScript>();
    c.LoadingObj = &loading;
    c.CashPanel = &NewPopup("CashPanel", false).gameObject();
    c.GoldPanel = &NewPopup("GoldPanel", false).gameObject();
    c.Scoretxt = &NewText("Cash");
    c.GoldTxt = &NewText("Gold");
    c.LevelSlider = &Object("LevelSlider").AddComponent<Slider>();
    c.Levelstxt = &NewText("Levels");
    c.Slectbtn = &Object("Select", false);
    c.InternetConnectivityPanel = &NewPopup("NoConnection", false).gameObject();
    c.congrets = Clip("congrets");
    c.alert = Clip("alert");
    c.swap = Clip("swap");
    root.SetActive(true);
    // One frame lets the start-up work finish, so that labels and highlights can be checked as
    // soon as Screen() returns.
    Frames(1);
    // The query helpers below go through this pointer, so Screen() has to be called before any of
    // them that reads a button or highlight.
    screen = &c;
    return c;
  }

  // Children are appended in call order, and that order gives them the indexes that the helpers
  // use. They start active by default, which is why locks and highlights show until the controller
  // hides them.
  GameObject& Child(GameObject& parent, const std::string& name, bool active = true) {
    GameObject& child = Object(name, active);
    child.transform().SetParent(&parent.transform());
    return child;
  }
  // A popup panel (hidden) whose text label is at child 0 -> child 0.
  GameObject& MessagePanel(const std::string& name) {
    GameObject& panel = NewPopup(name, false).gameObject();
    Child(Child(panel, "Card"), "Text").AddComponent<Text>();
    return panel;
  }
  // Follows the Card and Text nesting built by MessagePanel(), so it suits only the panels made
  // there.
  static std::string MessageOf(const Handle<GameObject>& panel) {
    return panel->transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<Text>()->text();
  }

  // Mode and level count from zero and must lie within what Screen() built: modes 0 to 1, levels 0
  // to 4.
  GameObject& LevelButton(int mode, int level) const {
    return screen->Levels[mode]->transform().GetChild(0)->GetChild(0)->GetChild(level)->gameObject();
  }
  bool Pressable(int mode, int level) const { return LevelButton(mode, level).GetComponent<Button>()->interactable; }
  bool LockShown(int mode, int level) const {
    return LevelButton(mode, level).transform().GetChild(0)->gameObject().activeSelf();
  }
  // One entry per level in button order, so a whole row can be compared at once and a second lit
  // frame would be noticed.
  std::vector<bool> LevelHighlights(int mode) const {
    std::vector<bool> lit;
    for (int level = 0; level < kLevels; ++level)
      lit.push_back(LevelButton(mode, level).transform().GetChild(1)->gameObject().activeSelf());
    return lit;
  }
  std::vector<bool> ModeHighlights() const {
    std::vector<bool> lit;
    for (const Handle<GameObject>& mode : screen->ModesObj)
      lit.push_back(mode->transform().GetChild(0)->gameObject().activeSelf());
    return lit;
  }
  static bool Shown(const Handle<GameObject>& panel) { return panel->GetComponent<PopupPanel>()->isShown(); }
  // Reads the reachability that the platform layer reports. Tests that need a connection skip
  // themselves when this is false, because they can force the offline state but not an online one.
  static bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }

  SoundManager* sound = nullptr;
  DataManager* store = nullptr;
  LevelSelectionController* screen = nullptr;
};

// --- start-up, modes and the first visit -------------------------------------

TEST_F(LevelSelection, StartsWithTheStoredModeHighlightedAndTheBalancesShown) {
  store->SetModeNumber(1);
  store->SetCash(1250);
  // A negative balance is used to show that the label prints the stored number as it is, without
  // clamping it to zero.
  store->SetGold(-5);
  store->SetNoOfLevelsCompleted(3);
  LevelSelectionController& c = Screen();
  EXPECT_THAT(ModeHighlights(), ElementsAre(false, true));
  EXPECT_EQ(c.Scoretxt->text(), "1250");
  EXPECT_EQ(c.GoldTxt->text(), "-5");
  EXPECT_EQ(c.LevelSlider->maxValue(), 10.0f);
  EXPECT_EQ(c.LevelSlider->value(), 3.0f);
  EXPECT_EQ(c.Levelstxt->text(), "3/10");
  EXPECT_EQ(c._audiosource.get(), c.GetComponent<AudioSource>());
}

TEST_F(LevelSelection, PickingAModeStoresItMovesTheHighlightAndLogsBoth) {
  LevelSelectionController& c = Screen();
  c.ModeSelection(1);
  EXPECT_EQ(store->ModeNumber, 1);
  // The exact match also proves that the pick made a single write. It is checked before the second
  // pick below, which could add to the list.
  EXPECT_THAT(WritesOf("ModeNumber"), ElementsAre(1));
  EXPECT_THAT(ModeHighlights(), ElementsAre(false, true));
  EXPECT_TRUE(Logged("1,1"));
  c.ModeSelection(0);
  EXPECT_THAT(ModeHighlights(), ElementsAre(true, false));
}

class FirstVisit : public LevelSelection, public ::testing::WithParamInterface<int> {};

TEST_P(FirstVisit, OpensTheModesFirstLevelAndSwapsThePanels) {
  const int mode = GetParam();
  // Maps 0 to 1 and 1 to 0, the two modes that Screen() builds.
  const int other = 1 - mode;
  LevelSelectionController& c = Screen();
  c.ModeSelection(mode);
  const long long from = Frame();
  c.MoveToLevels();
  // The key is "Levels" followed by the mode and then the level, so mode 1 gives "Levels10" and
  // mode 0 gives "Levels00".
  EXPECT_EQ(Prefs::GetInt("Levels" + std::to_string(mode) + "0"), 1);
  EXPECT_FALSE(Prefs::HasKey("Levels" + std::to_string(other) + "0")) << "only the mode shown";
  EXPECT_TRUE(Pressable(mode, 0));
  EXPECT_FALSE(LockShown(mode, 0));
  for (int level = 1; level < kLevels; ++level) {
    EXPECT_FALSE(Pressable(mode, level)) << level;
    EXPECT_TRUE(LockShown(mode, level)) << level;
  }
  EXPECT_THAT(LevelHighlights(mode), ElementsAre(true, false, false, false, false)) << "the stored level, 0";
  EXPECT_THAT(SoundsFrom(from), ElementsAre("swap"));
  // A popup ignores a toggle that comes while it slides, so the panels are left to settle before
  // they are read and swapped back.
  Frames(kFps);
  EXPECT_FALSE(Shown(c.ModePanel));
  EXPECT_TRUE(Shown(c.Levels[mode]));
  EXPECT_FALSE(Shown(c.Levels[other]));

  c.MoveToMode();
  Frames(kFps);
  EXPECT_TRUE(Shown(c.ModePanel));
  EXPECT_FALSE(Shown(c.Levels[mode]));
  // Counted from the same starting frame, this is one sound for the way in and one for the way
  // back.
  EXPECT_EQ(SoundsFrom(from).size(), 2u);
}

// The generator replaces the numeric suffix of the test names, so mode 0 runs as Dust and mode 1
// as Frost.
INSTANTIATE_TEST_SUITE_P(Modes, FirstVisit, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& mode) {
                           return mode.param == 0 ? std::string("Dust") : std::string("Frost");
                         });

// --- locks and highlights ------------------------------------------------------

struct LockCase {
  const char* name;
  std::optional<int> stored;  // "Levels12"; none: never written
  // The button's state before the controller looks at the flag. It matters for stored values other
  // than 0 and 1, which must leave it alone.
  bool authored_pressable;
  bool pressable;
  // Screen() builds the lock visible, so true means either that it was shown by the controller or
  // that it was not touched.
  bool lock_shown;
};

class Locks : public LevelSelection, public ::testing::WithParamInterface<LockCase> {};

TEST_P(Locks, FollowTheStoredFlagAndLeaveOtherValuesAsAuthored) {
  const LockCase& k = GetParam();
  // An empty optional skips the write altogether, which keeps "no such key" apart from a stored 0.
  if (k.stored) Prefs::SetInt("Levels12", *k.stored);
  store->SetModeNumber(1);
  LevelSelectionController& c = Screen();
  // Set after the screen has started and just before the call under test. For 0 and 1 it is the
  // opposite of the expected result, so the controller has to change it; for 2 and -1 it equals
  // the expected result, so the controller has to keep it.
  LevelButton(1, 2).GetComponent<Button>()->interactable = k.authored_pressable;
  c.LevelInitiliaze(1);
  EXPECT_EQ(Pressable(1, 2), k.pressable);
  EXPECT_EQ(LockShown(1, 2), k.lock_shown);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Locks,
    ::testing::Values(LockCase{"UnlockedOpens", 1, false, true, false},
                      LockCase{"LockedCannotBePressed", 0, true, false, true},
                      LockCase{"NeverStoredIsLocked", std::nullopt, true, false, true},
                      LockCase{"TwoLeavesAPressableButton", 2, true, true, true},
                      LockCase{"MinusOneLeavesAnIdleButton", -1, false, false, true}),
    [](const ::testing::TestParamInfo<LockCase>& test) { return std::string(test.param.name); });

// The choice is kept per mode: "LevelSelection1" holds 3, so the fourth frame of mode 1 is lit.
// The 1 stored for mode 0 must have no effect, and its frames stay lit as Screen() built them.
TEST_F(LevelSelection, TheLevelPanelOpensOnTheModesStoredLevel) {
  Prefs::SetInt("LevelSelection1", 3);
  Prefs::SetInt("LevelSelection0", 1);
  store->SetModeNumber(1);
  LevelSelectionController& c = Screen();
  c.MoveToLevels();
  EXPECT_THAT(LevelHighlights(1), ElementsAre(false, false, false, true, false));
  EXPECT_THAT(LevelHighlights(0), ::testing::Each(true)) << "the other mode's frames are left as they were";
}

// The frames are all lit when built, so finding them dark shows that an index outside the row (7
// of 5 levels, -1 of 2 modes) still clears the old highlight instead of returning early.
TEST_F(LevelSelection, AHighlightPastTheLastLevelLightsNothing) {
  LevelSelectionController& c = Screen();
  c.Highlighter(7);
  EXPECT_THAT(LevelHighlights(0), ::testing::Each(false));
  c.ModeSelectionHighlighter(-1);
  EXPECT_THAT(ModeHighlights(), ::testing::Each(false));
}

TEST_F(LevelSelection, AStoredModeWithNoPanelOpensNothingAndBreaksNothing) {
  // Two mode panels exist, so 5 is past the end of every per-mode list. Getting as far as the
  // checks below already shows that the calls tolerate it.
  store->SetModeNumber(5);
  LevelSelectionController& c = Screen();
  EXPECT_THAT(ModeHighlights(), ::testing::Each(false));
  c.MoveToLevels();
  c.SelectLevel(2);
  Frames(kFps);
  EXPECT_EQ(Prefs::GetInt("Levels50"), 1) << "the key is still written";
  // The level picked is kept under the mode's own key even though there is no button to highlight.
  EXPECT_EQ(Prefs::GetInt("LevelSelection5"), 2);
  EXPECT_FALSE(Shown(c.Levels[0]));
  EXPECT_FALSE(Shown(c.Levels[1]));
}

// --- picking a level --------------------------------------------------------------

TEST_F(LevelSelection, PickingALevelStoresItHighlightsItAndShowsTheSelectButton) {
  LevelSelectionController& c = Screen();
  c.SelectLevel(4);
  EXPECT_EQ(store->LevelNumber, 4);
  // The pick is written twice under different keys: "Level" for the current level, and
  // "LevelSelection0" for the choice remembered by mode 0. Mode 1's key must not appear.
  EXPECT_THAT(WritesOf("Level"), ElementsAre(4));
  EXPECT_THAT(WritesOf("LevelSelection0"), ElementsAre(4));
  EXPECT_FALSE(Prefs::HasKey("LevelSelection1"));
  EXPECT_THAT(LevelHighlights(0), ElementsAre(false, false, false, false, true));
  EXPECT_TRUE(c.Slectbtn->activeSelf());
}

TEST_F(LevelSelection, LeavingSetsTheLoadingPanelsSceneAndShowsItOnce) {
  LevelSelectionController& c = Screen();
  c.SceneChange("GunSelection");
  LoadingScript* loading = c.LoadingObj->GetComponent<LoadingScript>();
  EXPECT_TRUE(c.LoadingObj->activeSelf());
  EXPECT_EQ(loading->LoadingScene, "GunSelection");
  Frames(kFps);
  // No frame runs between this reading and the comparison, so a difference could come only from
  // the second SceneChange(). An unchanged timer shows that loading was not started over.
  const float timer = loading->timer;
  c.SceneChange("MainMenu");
  EXPECT_EQ(loading->LoadingScene, "MainMenu") << "a second request changes only the name";
  EXPECT_EQ(loading->timer, timer);
}

// --- the free unlock ------------------------------------------------------------

TEST_F(LevelSelection, TheFreeUnlockOpensTheScenesLevelAndTakesNothing) {
  store->SetModeNumber(1);
  store->SetCash(300);
  store->SetGold(40);
  LevelSelectionController& c = Screen();
  // Levels count from zero here, so 2 is the third level: the key becomes "Levels12" in mode 1 and
  // the message says Level3.
  c.SelectedLevelNumber = 2;
  c.MoveToLevels();
  // The confirmation is opened by hand so that the unlock has an open panel to close.
  c.UnlockThisLevelPanel->GetComponent<PopupPanel>()->Toggle();
  // Lets the confirmation finish sliding, and moves past the frame in which MoveToLevels() played
  // its swap sound, so that the count from the next line holds the unlock's sound alone.
  Frames(kFps);
  const long long from = Frame();

  c.CurrentLevelUnlock();
  EXPECT_THAT(WritesOf("Levels12"), ElementsAre(1));
  EXPECT_THAT(WritesOf("LevelSelection1"), ElementsAre(2));
  EXPECT_EQ(MessageOf(c.CongretsPanel), "Congrets You Unlock The Level3");
  EXPECT_TRUE(Pressable(1, 2));
  EXPECT_FALSE(LockShown(1, 2));
  EXPECT_THAT(LevelHighlights(1), ElementsAre(false, false, true, false, false));
  EXPECT_THAT(SoundsFrom(from), ElementsAre("congrets"));
  Frames(kFps);
  EXPECT_FALSE(Shown(c.UnlockThisLevelPanel));
  EXPECT_TRUE(Shown(c.CongretsPanel));
  EXPECT_EQ(store->Cash, 300);
  EXPECT_EQ(store->Gold, 40);

  // The second unlock is judged by the number of writes under all keys, so a repeated write of the
  // same value would be caught too.
  const std::size_t writes_before = writes->size();
  c.CurrentLevelUnlock();
  Frames(kFps);
  EXPECT_EQ(writes->size(), writes_before) << "an open level is left alone";
  // The congratulations panel is already open, so another toggle would have closed it. Still being
  // open means that the second call did not reach it.
  EXPECT_TRUE(Shown(c.CongretsPanel));
  EXPECT_EQ(SoundsFrom(from).size(), 1u);
}

TEST_F(LevelSelection, TheConfirmationNamesTheLevelCountingFromOne) {
  LevelSelectionController& c = Screen();
  c.UnlockConfirmationPanel(0);
  EXPECT_EQ(MessageOf(c.UnlockThisLevelPanel), "DO YOU WANT TO UNLOCK LEVEL 1?");
  c.UnlockConfirmationPanel(4);
  EXPECT_EQ(MessageOf(c.UnlockThisLevelPanel), "DO YOU WANT TO UNLOCK LEVEL 5?");
}

// --- top-ups ------------------------------------------------------------------------

enum class Pays { Cash, Gold };

struct TopUpCase {
  const char* name;
  // The controller method under test, called through the pointer so that one test body serves the
  // four top-ups.
  void (LevelSelectionController::*op)();
  bool offline;
  Pays pays;
  // The amount expected on the balance named by pays; the other balance must not move. It is 0
  // where the connection is required but absent.
  int paid;
  bool notice;  // the connection notice opens (and the alert plays) instead
};

class TopUps : public LevelSelection, public ::testing::WithParamInterface<TopUpCase> {};

TEST_P(TopUps, PayTheirAmountOrShowTheNotice) {
  const TopUpCase& k = GetParam();
  // Only the offline rows force the state. The online rows rely on the machine's own network and
  // are skipped without one.
  if (k.offline) engine::AppState().offline = true;
  else if (!Online()) GTEST_SKIP() << "this machine reports no network";
  store->SetCash(1000);
  store->SetGold(100);
  LevelSelectionController& c = Screen();
  const long long from = Frame();
  (c.*k.op)();
  Frames(kFps);
  const bool cash = k.pays == Pays::Cash;
  // For NotifiedCash this is 1000 + 100 = 1100 cash with gold still 100; for RewardedGoldOffline
  // it is 100 + 20 = 120 gold with cash still 1000.
  EXPECT_EQ(store->Cash, 1000 + (cash ? k.paid : 0));
  EXPECT_EQ(store->Gold, 100 + (cash ? 0 : k.paid));
  EXPECT_EQ(c.Scoretxt->text(), std::to_string(store->Cash));
  EXPECT_EQ(c.GoldTxt->text(), std::to_string(store->Gold));
  EXPECT_EQ(Shown(c.InternetConnectivityPanel), k.notice);
  EXPECT_EQ(Shown(cash ? c.CashPanel : c.GoldPanel), !k.notice) << "the panel toggles after paying";
  EXPECT_EQ(SoundsFrom(from), k.notice ? std::vector<std::string>{"alert"} : std::vector<std::string>{});
}

using L = LevelSelectionController;
// The notified top-ups pay 100 cash or 50 gold and need a connection. The rewarded ones pay 50 or
// 20 and go through offline as well, with no notice and no alert.
INSTANTIATE_TEST_SUITE_P(
    Cases, TopUps,
    ::testing::Values(TopUpCase{"NotifiedCash", &L::AddCash, false, Pays::Cash, 100, false},
                      TopUpCase{"NotifiedGold", &L::AddGold, false, Pays::Gold, 50, false},
                      TopUpCase{"NotifiedCashOffline", &L::AddCash, true, Pays::Cash, 0, true},
                      TopUpCase{"NotifiedGoldOffline", &L::AddGold, true, Pays::Gold, 0, true},
                      TopUpCase{"RewardedCashOffline", &L::addcashRewardEvent, true, Pays::Cash, 50, false},
                      TopUpCase{"RewardedGoldOffline", &L::AddGoldRewardEvent, true, Pays::Gold, 20, false}),
    [](const ::testing::TestParamInfo<TopUpCase>& test) { return std::string(test.param.name); });

TEST_F(LevelSelection, TheAdFrontsNotificationsPayOnlyWhileTheScreenIsEnabled) {
  if (!Online()) GTEST_SKIP() << "this machine reports no network";
  LevelSelectionController& c = Screen();
  AdsCaller::_addcash.Invoke();
  AdsCaller::_addGold.Invoke();
  EXPECT_EQ(store->Cash, 100);
  EXPECT_EQ(store->Gold, 50);
  // The ad front's events are static and outlive the screen's active state, so the controller has
  // to unsubscribe when it is disabled. Otherwise the calls below would still pay.
  c.gameObject().SetActive(false);
  AdsCaller::_addcash.Invoke();
  AdsCaller::_addGold.Invoke();
  EXPECT_EQ(store->Cash, 100);
  EXPECT_EQ(store->Gold, 50);
  c.gameObject().SetActive(true);
  AdsCaller::_addcash.Invoke();
  // A handler left over from the first activation would pay twice here and give 300.
  EXPECT_EQ(store->Cash, 200) << "added once again, not twice";
}

// --- rewarded requests ----------------------------------------------------------------

class Rewarded : public LevelSelection {
 protected:
  Rewarded() {
    // The overlay is declared below but is already built, because member initialisers run before
    // the constructor's body.
    ApplovinMasterScript::Instance().rewardedadcanvas = &overlay;
    // Stands for a handler that another screen left behind. The tests use it to see whether a
    // request clears the event.
    ApplovinMasterScript::rewardEvent.Add([this] { earlier_paid = true; });
    Screen();
  }
  GameObject& overlay = Object("RewardedOverlay", false);
  bool earlier_paid = false;
};

TEST_F(Rewarded, WithoutAConnectionNothingIsAskedForAndTheEarlierHandlerStays) {
  engine::AppState().offline = true;
  const long long from = Frame();
  screen->AddCashRewarded();
  screen->AddGoldRewarded();
  EXPECT_FALSE(overlay.activeSelf());
  EXPECT_EQ(ApplovinMasterScript::rewardEvent.size(), 1u);
  // Both refused requests sound the alert, although only the first toggle of the notice takes
  // effect.
  EXPECT_THAT(SoundsFrom(from), ElementsAre("alert", "alert"));
  Frames(kFps);
  EXPECT_TRUE(Shown(screen->InternetConnectivityPanel)) << "the second toggle came while it slid";
}

TEST_F(Rewarded, OnlyTheLatestRequestIsPaidWhenTheRewardArrives) {
  if (!Online()) GTEST_SKIP() << "this machine reports no network";
  screen->AddCashRewarded();
  EXPECT_TRUE(overlay.activeSelf()) << "the rewarded overlay runs the view";
  screen->AddGoldRewarded();
  // One handler after two requests means that each request cleared the event before adding its
  // own: the earlier handler and the cash one are both gone.
  ASSERT_EQ(ApplovinMasterScript::rewardEvent.size(), 1u);
  EXPECT_EQ(store->Gold, 0) << "nothing before the reward";

  ApplovinMasterScript::rewardEvent.Invoke();  // the network reports the reward
  EXPECT_FALSE(earlier_paid);
  EXPECT_EQ(store->Cash, 0);
  EXPECT_EQ(store->Gold, 20);
  EXPECT_EQ(screen->GoldTxt->text(), "20");
  EXPECT_FALSE(Shown(screen->InternetConnectivityPanel));
}

// --- the interstitial, the sound switch ----------------------------------------------

TEST_F(LevelSelection, TheNextButtonAsksForAnInterstitialOnlyWhenTheRemoteFlagAllows) {
  LevelSelectionController& c = Screen();
  // Either log line counts, because which one appears depends on whether an ad is loaded, and the
  // test only asks whether the request was made.
  auto asked = [&] { return Logged("Inter Showing") || Logged("Inter Ad not ready"); };
  // The refused case has to come first: the log keeps its lines, so after a successful request
  // asked() would stay true.
  ApplovinMasterScript::Instance().mainmenuInter = false;
  c.NextButton();
  EXPECT_FALSE(asked());
  ApplovinMasterScript::Instance().mainmenuInter = true;
  c.NextButton();
  EXPECT_TRUE(asked());
}

TEST_F(LevelSelection, EverySoundFollowsTheEffectsSwitch) {
  // Going offline sends AddCash() down the path that plays the alert, so the swap,
  // congratulations, alert and direct sounds are all tried.
  engine::AppState().offline = true;
  // The switch is inverted: 1 silences the effects and 0 lets them play.
  sound->SoundFx = 1;
  store->SetModeNumber(1);
  LevelSelectionController& c = Screen();
  c.SelectedLevelNumber = 3;
  c.MoveToLevels();
  c.CurrentLevelUnlock();
  c.AddCash();
  c.AudioSource_(Clip("tap"));
  EXPECT_TRUE(played->empty());
  EXPECT_EQ(Prefs::GetInt("Levels13"), 1) << "the unlock itself still happens";
  sound->SoundFx = 0;
  c.AudioSource_(Clip("tap"));
  // Counting from frame 0 covers the whole test, so the single "tap" also shows that nothing muted
  // earlier was played late.
  EXPECT_THAT(SoundsFrom(0), ElementsAre("tap"));
}

}  // namespace
}  // namespace menus_tests
