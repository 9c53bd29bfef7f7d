// The generated mode and level selection scene in a running game, driven by
// its buttons found by their captions, as a player (and the bot) reads them.
#include <gmock/gmock.h>

#include <functional>

#include "ads/ApplovinMasterScript.h"
#include "app/DataManager.h"
#include "app/LoadingScript.h"
#include "engine/input/control_state.h"
#include "engine/runtime/application_state.h"
#include "engine/sdk/simulated_ad_network.h"
#include "engine/window/screen.h"
#include "platform/application.h"
#include "platform/scenes.h"
#include "platform/store.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "support/case_names.h"
#include "support/game_session.h"
#include "support/layout_check.h"

namespace menus_tests {
namespace {

using testing_support::GameSession;

// Runs the real scene and finds its buttons by caption, so a test sees only what is on show. The
// optional function fills the store for the session. Because it has a default, plain TEST_F tests
// can construct the fixture without arguments.
class LevelSelectionScene : public ::testing::Test {
 public:
  explicit LevelSelectionScene(std::function<void()> stored = {})
      : game([](engine::RunOptions& o) { o.scene = "LevelSelection"; }, std::move(stored)) {
    // The reward event is static and outlives a game, so it is cleared on both sides of a test. A
    // handler left over from another test could otherwise pay into this one.
    ApplovinMasterScript::rewardEvent.Clear();
    game.RunFrames(2);
  }
  // The body runs before the game member is destroyed, so the handlers are dropped while the game
  // they belong to still exists.
  ~LevelSelectionScene() override { ApplovinMasterScript::rewardEvent.Clear(); }

  // An empty path means the canvas itself. The path must exist: a function that returns a
  // reference cannot use ASSERT, so a miss is recorded here and the pointer is dereferenced all
  // the same.
  GameObject& At(const std::string& path) {
    GameObject* object = game.world().FindPath(path.empty() ? "Canvas" : "Canvas/" + path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  // Every shown button under `object` whose own caption reads `caption`.
  static void Collect(GameObject& object, const std::string& caption, std::vector<Button*>& found) {
    // Stops at a hidden object and skips everything below it. That lets several panels each have a
    // BACK button while only the one on show is found.
    if (!object.activeInHierarchy()) return;
    Transform& t = object.transform();
    if (Button* button = object.GetComponent<Button>()) {
      for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        const Text* text = child.GetComponent<Text>();
        // Only a direct child named Caption counts, so the text of a nested button is not taken
        // for the caption of the one around it.
        if (child.name() == "Caption" && child.activeInHierarchy() && text && text->text() == caption)
          found.push_back(button);
      }
    }
    for (int i = 0; i < t.childCount(); ++i) Collect(t.GetChild(i)->gameObject(), caption, found);
  }
  // Gives null when no shown button has the caption, which tests use to prove that a button is
  // absent. Two matches are recorded as a failure, but the first is still returned.
  Button* Find(const std::string& caption) {
    std::vector<Button*> found;
    Collect(At(""), caption, found);
    EXPECT_LE(found.size(), 1u) << "one shown button reads " << caption;
    return found.empty() ? nullptr : found.front();
  }
  // A tap on the one shown button reading `caption`, then time for its panels to move.
  // A press on the button at `path`, unseen by caption.
  void Click(const std::string& path) {
    // Presses without asking whether the button is shown or interactable, unlike Tap.
    At(path).GetComponent<Button>()->Click();
    game.RunFor(0.6);
  }
  // The assertions leave only this function, not the test that called it. A caller that must not
  // go on after a missed tap has to check HasFatalFailure itself.
  void Tap(const std::string& caption) {
    Button* button = Find(caption);
    ASSERT_NE(button, nullptr) << caption;
    ASSERT_TRUE(button->interactable) << caption;
    button->Click();
    game.RunFor(0.6);
  }
  // False covers both a button that is disabled and a caption that is not on show at all.
  bool Pressable(const std::string& caption) {
    Button* button = Find(caption);
    return button && button->interactable;
  }
  std::string Message(const std::string& panel) {
    return At(panel + "/Card/Message").GetComponent<Text>()->text();
  }
  LoadingScript& Loading() { return *At("LoadingPanel").GetComponent<LoadingScript>(); }
  // The device's back key, held for one frame, then time for the panels to move.
  void PressBack() {
    // Press and release name the same source, and the frame between them lets the game see the key
    // held down.
    static const engine::ControlSource device{engine::SourceKind::Device};
    engine::Controls().Press(VirtualKey::Back, device);
    game.RunFrames(1);
    engine::Controls().Release(VirtualKey::Back, device);
    game.RunFor(0.6);
  }

  GameSession game;
};

// Keys join the mode and the zero-based level: Levels10 is mode 1, first level. LevelSelection1
// holds the level picked in mode 1, so the button reading 1 stores 0.
TEST_F(LevelSelectionScene, ThePlayPathLeavesForGunSelectionWithTheChosenModeAndLevel) {
  EXPECT_EQ(Find("SELECT"), nullptr) << "no continue before a level is picked";
  Tap("FROST");
  EXPECT_EQ(DataManager::instance->ModeNumber, 1);
  Tap("NEXT");
  EXPECT_FALSE(At("ModePanel").activeSelf());
  EXPECT_TRUE(At("LevelsFrost").activeSelf());
  EXPECT_EQ(Prefs::GetInt("Levels10"), 1);
  EXPECT_TRUE(Pressable("1"));
  // Only the first level of the mode starts out open, so the other four must refuse a press.
  for (const char* locked : {"2", "3", "4", "5"}) EXPECT_FALSE(Pressable(locked)) << locked;

  Tap("1");
  EXPECT_EQ(Prefs::GetInt("LevelSelection1"), 0);
  Tap("SELECT");
  EXPECT_TRUE(At("LoadingPanel").activeSelf());
  EXPECT_EQ(Loading().LoadingScene, "GunSelection");
}

// Both panels have a BACK button. The same caption therefore presses the level panel's button
// first and the mode panel's the second time, when the level panel is hidden.
TEST_F(LevelSelectionScene, TheLevelPanelsBackReturnsToTheModesAndTheModesBackToTheMainMenu) {
  Tap("DUST");
  Tap("NEXT");
  Tap("BACK");
  EXPECT_TRUE(At("ModePanel").activeSelf());
  EXPECT_FALSE(At("LevelsDust").activeSelf());
  Tap("BACK");
  EXPECT_EQ(Loading().LoadingScene, "MainMenu");
}

// Levels01 is mode 0, second level: the messages count levels from 1 and the key from 0. Cash is
// checked at the end because this unlock must cost nothing.
TEST_F(LevelSelectionScene, TheSecondLevelsLockUnlocksItForFree) {
  Tap("DUST");
  Tap("NEXT");
  Tap("UNLOCK FREE");
  EXPECT_EQ(Message("UnlockLevel"), "DO YOU WANT TO UNLOCK LEVEL 2?");
  Tap("UNLOCK");
  EXPECT_EQ(Prefs::GetInt("Levels01"), 1);
  EXPECT_EQ(Message("Congrats"), "Congrets You Unlock The Level2");
  EXPECT_FALSE(At("UnlockLevel").activeSelf());
  // This also shows that the free offer does not move on to the next locked level.
  EXPECT_EQ(Find("UNLOCK FREE"), nullptr) << "the lock is gone";
  EXPECT_TRUE(Pressable("2"));
  Tap("OK");
  EXPECT_FALSE(At("Congrats").activeSelf());
  EXPECT_EQ(DataManager::instance->Cash, 0);
}

// Fills the store before the scene starts, so the screen reads these values as it opens: all five
// levels of mode 0 open, plus balances and a completed count.
class StoredProgress : public LevelSelectionScene {
 protected:
  StoredProgress()
      : LevelSelectionScene([] {
          for (int level = 0; level < 5; ++level) Prefs::SetInt("Levels0" + std::to_string(level), 1);
          Prefs::SetInt("LevelsCompleted", 6);
          Prefs::SetInt("Cash", 1200);
          Prefs::SetInt("Gold", 75);
        }) {}
};

TEST_F(StoredProgress, TheHeaderShowsTheBalancesAndEveryLevelButtonPicksItsOwnLevel) {
  EXPECT_EQ(At("Header/Cash/Amount").GetComponent<Text>()->text(), "1200");
  EXPECT_EQ(At("Header/Gold/Amount").GetComponent<Text>()->text(), "75");
  // The count comes from the stored LevelsCompleted of 6, not from the five levels opened above.
  EXPECT_EQ(At("Header/Levels/Count").GetComponent<Text>()->text(), "6/10");
  Tap("DUST");
  Tap("NEXT");
  // With every level open, each button must pick its own index: captions 1 to 5 store 0 to 4, both
  // in the saved choice and in the running DataManager.
  for (int level = 0; level < 5; ++level) {
    Tap(std::to_string(level + 1));
    EXPECT_EQ(Prefs::GetInt("LevelSelection0"), level);
    EXPECT_EQ(DataManager::instance->LevelNumber, level);
  }
  EXPECT_EQ(Find("UNLOCK FREE"), nullptr) << "an open level shows no lock";
}

TEST_F(LevelSelectionScene, TheCashPanelsVideoPaysFifty) {
  if (Application::internetReachability() == NetworkReachability::NotReachable)
    GTEST_SKIP() << "this machine reports no network";
  Click("Header/Cash/More");
  ASSERT_TRUE(At("MoreCash").activeSelf());
  Tap("WATCH");
  // The payment arrives when the simulated view ends and not at the tap, so the game runs until
  // the balance reads 50, for at most 15 seconds.
  ASSERT_TRUE(game.RunUntil([] { return DataManager::instance->Cash == 50; }, 15.0)) << "paid when the view ends";
  EXPECT_EQ(At("Header/Cash/Amount").GetComponent<Text>()->text(), "50");
  // Gives the panel time to close after the payment before it is checked.
  game.RunFor(0.6);
  EXPECT_FALSE(At("MoreCash").activeSelf()) << "closed once paid";
}

TEST_F(LevelSelectionScene, LeavingTheScreenTakesTheRectangleAdvertisementDown) {
  // Applies the test to the first rectangle view and gives false when there is none. The last
  // check therefore holds whether the view was hidden or removed.
  auto mrec = [&](bool (*test)(const engine::AdViewState&)) {
    for (const engine::AdViewState& view : game.session().ads().Views()) {
      if (view.format == engine::AdFormat::MRec) return test(view);
    }
    return false;
  };
  auto loaded = [](const engine::AdViewState& view) { return view.loaded; };
  auto visible = [](const engine::AdViewState& view) { return view.visible(); };
  // Waits for the ad to load first, so that it can be visible as soon as it is shown.
  ASSERT_TRUE(game.RunUntil([&] { return mrec(loaded); }, 3.0));
  ApplovinMasterScript::Instance().ShowMrec();
  ASSERT_TRUE(mrec(visible));
  Tap("BACK");
  // BACK only starts the loading screen. The scene has to change before the check means anything,
  // and the two frames after it let the new scene settle.
  ASSERT_TRUE(game.RunUntil([] { return SceneManager::activeSceneName() == "MainMenu"; }, 8.0));
  game.RunFrames(2);
  EXPECT_FALSE(mrec(visible));
}

// Each press undoes one layer only: the dialog, then the level panel, then the screen itself. The
// checks between presses make sure that no press falls through to the next layer.
TEST_F(LevelSelectionScene, TheBackKeyClosesADialogThenStepsBackToTheModesThenToTheMainMenu) {
  Tap("DUST");
  Tap("NEXT");
  Tap("UNLOCK FREE");
  ASSERT_TRUE(At("UnlockLevel").activeSelf());
  PressBack();
  EXPECT_FALSE(At("UnlockLevel").activeSelf());
  // Closing the dialog with the key has to count as a refusal, so the level stays locked.
  EXPECT_EQ(Prefs::GetInt("Levels01"), 0) << "declined, not unlocked";
  EXPECT_TRUE(At("LevelsDust").activeSelf());
  PressBack();
  EXPECT_FALSE(At("LevelsDust").activeSelf());
  EXPECT_TRUE(At("ModePanel").activeSelf());
  EXPECT_FALSE(At("LoadingPanel").activeSelf());
  PressBack();
  EXPECT_TRUE(At("LoadingPanel").activeSelf());
  EXPECT_EQ(Loading().LoadingScene, "MainMenu");
}

// Each state of the screen, reached through its buttons.
struct ScreenState {
  const char* name;
  // Brings a freshly opened scene into the named state. It runs inside the test body, so a failed
  // tap in it is reported against that state.
  std::function<void(LevelSelectionScene&)> reach;
};

// The scene fixture already derives from Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class LevelSelectionLayout : public LevelSelectionScene, public ::testing::WithParamInterface<ScreenState> {
 protected:
  // The screen settings are set through a free function and outlast the fixture, so they go back
  // to their defaults for the tests that follow.
  ~LevelSelectionLayout() override { engine::SetScreen({}); }
};

// Leaves the level panel of the given mode open with its first level picked, the common start of
// several states below.
void LevelPicked(LevelSelectionScene& s, const char* mode) {
  s.Tap(mode);
  s.Tap("NEXT");
  s.Tap("1");
}

TEST_P(LevelSelectionLayout, NothingOverlapsAndTheAdAreasStayClear) {
  GetParam().reach(*this);
  // A failed assertion inside Tap returns from Tap alone. Without this check the layout would be
  // judged in a state that was never reached.
  if (HasFatalFailure()) return;
  EXPECT_THAT(testing_support::LandscapeLayoutProblems(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    States, LevelSelectionLayout,
    ::testing::Values(
        ScreenState{"Modes", [](LevelSelectionScene&) {}},
        ScreenState{"ModesWithALevelPickedBefore",
                    [](LevelSelectionScene& s) {
                      // Picks a level and goes back, so the mode panel is checked again with a
                      // choice already made, which differs from the untouched Modes state.
                      LevelPicked(s, "DUST");
                      s.Tap("BACK");
                    }},
        ScreenState{"DustLevels", [](LevelSelectionScene& s) { LevelPicked(s, "DUST"); }},
        ScreenState{"FrostLevels", [](LevelSelectionScene& s) { LevelPicked(s, "FROST"); }},
        ScreenState{"UnlockConfirmation",
                    [](LevelSelectionScene& s) {
                      LevelPicked(s, "DUST");
                      s.Tap("UNLOCK FREE");
                    }},
        ScreenState{"Congratulation",
                    [](LevelSelectionScene& s) {
                      LevelPicked(s, "FROST");
                      s.Tap("UNLOCK FREE");
                      s.Tap("UNLOCK");
                    }},
        ScreenState{"MoreCash", [](LevelSelectionScene& s) { s.Click("Header/Cash/More"); }},
        ScreenState{"MoreGold", [](LevelSelectionScene& s) { s.Click("Header/Gold/More"); }},
        ScreenState{"NoConnection",
                    [](LevelSelectionScene& s) {
                      s.Click("Header/Cash/More");
                      // The connection is cut only once the cash panel is open, so it is the WATCH
                      // button that meets the missing connection and brings up the notice.
                      engine::AppState().offline = true;
                      s.Tap("WATCH");
                    }}),
    testing_support::ByName());

}  // namespace
}  // namespace menus_tests
