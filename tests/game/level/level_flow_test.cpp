// The life of a level: its start, the clock, pause and resume, the continue
// after a defeat, the next level, and the won and lost paths up to the result
// panels, at 60 frames per second.
#include <gmock/gmock.h>

#include "ads/ApplovinMasterScript.h"
#include "app/DataManager.h"
#include "app/LoadingScript.h"
#include "app/SoundManager.h"
#include "engine/animation/controller_library.h"
#include "engine/runtime/application_state.h"
#include "game/level/level_world.h"
#include "level/GameController.h"
#include "level/GamePlay.h"
#include "level/GameStatus.h"
#include "level/LevelManager.h"
#include "level/TypingText.h"
#include "level/UiManager.h"
#include "level/Variables.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/scenes.h"
#include "platform/store.h"
#include "platform/time.h"
#include "player/FpsControllerVarnok.h"
#include "support/case_names.h"

namespace level_tests {
namespace {

// The HUD pieces the flow drives, the flow's components, and a player whose
// object stays inactive: only its fields are read here.
class Flow : public LevelWorld {
 protected:
  // The HUD is made in the initializer list, ahead of the controller and the sequencer, and its
  // widgets are filled in before the closing frame lets these components start. Test bodies
  // therefore begin with a started flow.
  Flow() : hud(NewHud()) {
    hud.GamePlayObj = &Object("Fight");
    hud.MiniMapObj = &Object("MiniMap");
    hud.Timetxt = &NewText("Time");
    hud.BloodImg = &NewImage("LowHealth");
    hud.HealthImg = &NewImage("Health");
    hud.RetrivePanel = &NewPopup("Continue", false);
    hud.connectivitypanel = &Object("NoConnection", false);
    GameObject& loading = Object("Loading", false);
    loading.AddComponent<LoadingScript>();
    hud.LoadingPanel = &loading;
    GameObject& root = Object("Controller");
    AddAudioSource(root);
    controller = &root.AddComponent<GameController>();
    status = &Object("Status").AddComponent<GameStatus>();
    Frames(1);
  }

  // Builds a new player on each call and hands it to both the controller and the sequencer, so a
  // test calls it once and keeps the reference. The parts are wired by hand because the inactive
  // object does not run its own start. Camera and body begin hidden and the arms visible, which is
  // the state the won path turns round.
  FpsControllerVarnok& Player() {
    GameObject& object = Object("Player", false);
    FpsControllerVarnok& player = object.AddComponent<FpsControllerVarnok>();
    player._rigidbody = &object.AddComponent<Rigidbody>();
    player.Camera = &Object("OutsideCamera", false);
    player.arms = &Object("Arms").transform();
    GameObject& body = Object("Body", false);
    body.AddComponent<Animator>().setController(engine::FindAnimatorController("player_body"));
    player.ChildObj = &body;
    controller->_FpsController = &player;
    status->_FpsController = &player;
    return player;
  }

  UiManager& hud;
  GameController* controller = nullptr;
  GameStatus* status = nullptr;
};

// --- start of a level -------------------------------------------------------

TEST_F(Flow, TheFirstLevelManagerRegistersAndRaisesItsStartEvent) {
  // The marker stands in for whatever content binds to the start event: it begins hidden, and the
  // bound SetActive(true) shows it. The second manager is created while the first is alive and
  // must not take over the instance.
  GameObject& marker = Object("Marker", false);
  LevelManager& level = Object("Level").AddComponent<LevelManager>();
  Bind(level.GameState, marker, "SetActive", true);
  LevelManager& other = Object("Other").AddComponent<LevelManager>();
  EXPECT_EQ(LevelManager::instance.get(), &level);
  EXPECT_NE(LevelManager::instance.get(), &other);
  EXPECT_FALSE(marker.activeSelf()) << "raised when it starts, not when created";
  Frames(1);
  EXPECT_TRUE(marker.activeSelf());
}

TEST_F(Flow, StartingTheBriefingHidesTheHudOpensThePanelAndTypesTheLevelsText) {
  LevelManager& level = Object("Level").AddComponent<LevelManager>();
  level.LevelDescription = "Hold the gate.";
  GameObject& briefing = Object("Briefing", false);
  PopupPanel& popup = briefing.AddComponent<PopupPanel>();
  AddAudioSource(briefing);
  TypingText& typing = briefing.AddComponent<TypingText>();
  typing.txt = &NewText("Story");
  hud.DescritonPanel = &briefing;

  level.StartIngGame();
  EXPECT_FALSE(hud.GamePlayObj->activeSelf());
  EXPECT_TRUE(popup.isShown());
  EXPECT_EQ(typing.story, "Hold the gate.");
  // No frame has run since StartIngGame, so the first letter is typed by the call itself, while
  // the full text is already held in story.
  EXPECT_EQ(typing.txt->text(), "H");
  EXPECT_TRUE(Logged("Start"));
}

TEST_F(Flow, AStandingLevelShowsItsSingleFireButton) {
  hud.FireBtn_InPlaceJs = &Object("InPlaceFire", false);
  Object("Level").AddComponent<LevelManager>().InPlace_UI(true);
  EXPECT_TRUE(hud.FireBtn_InPlaceJs->activeSelf());
}

// The briefing starts open and the countdown closed, so one call has to change both. The count
// reads 3 before any frame has passed.
TEST_F(Flow, OkClosesTheBriefingAndStartsTheCountdown) {
  GameObject& briefing = Object("Briefing");
  PopupPanel& popup = briefing.AddComponent<PopupPanel>();
  hud.DescritonPanel = &briefing;
  PopupPanel& countdown = NewPopup("Countdown", false);
  hud.IntroCountDownPanel = &countdown;
  hud.count_txt = &NewText("Count");
  controller->OkDes();
  EXPECT_FALSE(popup.isShown());
  EXPECT_TRUE(countdown.isShown());
  EXPECT_EQ(hud.count_txt->text(), "3");
}

// --- the clock, pause and resume --------------------------------------------

TEST_F(Flow, TheClockRunsOnScaledTimeOnlyWhileItIsStarted) {
  // At 60 frames per second, 90 frames add 1.5 s, and the label shows whole seconds rounded down,
  // hence 00:01. The switch is a class-wide value, so the test can start and stop the clock
  // without going through the countdown.
  Object("Clock").AddComponent<GamePlay>();
  Frames(kFps);
  EXPECT_EQ(Variables::timer, 0.0f) << "stopped until the countdown ends";
  Variables::TimerStart = true;
  Frames(kFps * 3 / 2);
  EXPECT_NEAR(Variables::timer, 1.5f, 1e-4f);
  EXPECT_EQ(hud.Timetxt->text(), "00:01");
  Time::setTimeScale(0.5f);
  // One frame passes under the new scale before the reference value is taken. The 60 frames after
  // it last 1 s in real terms and add 0.5 s at half speed.
  Frames(1);
  const float slowed = Variables::timer;
  Frames(kFps);
  EXPECT_NEAR(Variables::timer - slowed, 0.5f, 1e-4f);
  // Full speed is restored first, so that the stopped switch alone accounts for the clock standing
  // still.
  Time::setTimeScale(1.0f);
  Variables::TimerStart = false;
  const float stopped = Variables::timer;
  Frames(kFps);
  EXPECT_EQ(Variables::timer, stopped) << "keeps its last value";
}

// The state of the two switches before the pause. The name labels the case in the test output.
struct Switches {
  const char* name;
  bool fight;
  bool clock;
};

class PauseFlips : public Flow, public ::testing::WithParamInterface<Switches> {};

// Pause inverts each switch instead of clearing it, and Resume inverts it again. A pause followed
// by a resume thus restores any starting state, but the state between depends on it: from
// BothStopped, the pause turns both on. Setting the switches to fixed values would break the cases
// that do not start with both running.
TEST_P(PauseFlips, PauseAndResumeFlipBothSwitchesAndThePausePanel) {
  PopupPanel& paused = NewPopup("Paused", false);
  hud.PausedPanel = &paused;
  Variables::GameStart = GetParam().fight;
  Variables::TimerStart = GetParam().clock;
  controller->PauseGame();
  EXPECT_EQ(Variables::GameStart, !GetParam().fight);
  EXPECT_EQ(Variables::TimerStart, !GetParam().clock);
  EXPECT_TRUE(paused.isShown());
  EXPECT_TRUE(Logged("Inter Ad not ready")) << "an interstitial was asked for";
  Frames(kFps);
  controller->Resume();
  EXPECT_EQ(Variables::GameStart, GetParam().fight);
  EXPECT_EQ(Variables::TimerStart, GetParam().clock);
  EXPECT_FALSE(paused.isShown());
}

INSTANTIATE_TEST_SUITE_P(States, PauseFlips,
                         ::testing::Values(Switches{"FightAndClockRunning", true, true},
                                           Switches{"FightWithoutClock", true, false},
                                           Switches{"BothStopped", false, false}),
                         testing_support::ByName());

// A fresh level has the fight switch on and the clock switch off. The inversion gives off and on,
// so the 60 frames after the pause add 1 s to a clock that had not yet started.
TEST_F(Flow, PauseDuringTheBriefingSetsTheClockRunning) {
  Object("Clock").AddComponent<GamePlay>();
  ASSERT_TRUE(Variables::GameStart);
  ASSERT_FALSE(Variables::TimerStart);
  controller->PauseGame();
  Frames(kFps);
  EXPECT_FALSE(Variables::GameStart);
  EXPECT_NEAR(Variables::timer, 1.0f, 1e-4f) << "the flipped clock runs";
}

// The new value comes from the switch itself, not from the picture on the button: the first call
// turns it on and the second turns it off again.
TEST_F(Flow, AutoFireLogsSwapsTheFaceAndFlipsTheSwitchWhateverTheFaceShows) {
  hud.AutoShootBtn = &NewImage("AutoFire");
  controller->AutoFireAction();
  EXPECT_TRUE(Variables::AutoFire);
  EXPECT_TRUE(Logged("www"));
  controller->AutoFireAction();
  EXPECT_FALSE(Variables::AutoFire);
}

// --- leaving the level --------------------------------------------------------

TEST_F(Flow, RestartReloadsThisSceneAndHomeGoesToTheMainMenuThroughTheLoadingPanel) {
  // Restart and Home share one loading panel and differ in the scene name they give it. Home is
  // called while the panel is already open and must replace the name left by Restart.
  controller->Restart();
  LoadingScript* loading = hud.LoadingPanel->GetComponent<LoadingScript>();
  EXPECT_TRUE(hud.LoadingPanel->activeSelf());
  EXPECT_EQ(loading->LoadingScene, SceneManager::activeSceneName());
  controller->Home();
  EXPECT_EQ(loading->LoadingScene, "MainMenu");
}

// One step to the next level. Lock values are those stored for the level being entered: 0 is
// locked and 1 is open. expected_lock is what must be stored there afterwards.
struct NextCase {
  const char* name;
  int mode;
  int current;
  int next_lock_before;  // -1: never stored
  int expected_level;
  int expected_lock;
};

class NextLevel : public Flow, public ::testing::WithParamInterface<NextCase> {};

// For mode 1 at level 2, Next moves to level 3, stores 3 under "LevelSelection1" and turns
// "Levels13" from 0 to 1. The lock key is the mode number followed directly by the level number,
// so the test builds it from the expected level.
TEST_P(NextLevel, AdvancesWrapsAndUnlocks) {
  const NextCase& c = GetParam();
  Object("Store").AddComponent<DataManager>().SetModeNumber(c.mode);
  const std::string mode = std::to_string(c.mode);
  Prefs::SetInt("LevelSelection" + mode, c.current);
  const std::string lock = "Levels" + mode + std::to_string(c.expected_level);
  if (c.next_lock_before >= 0) Prefs::SetInt(lock, c.next_lock_before);
  // Drops the writes made by the setup above, so that the count below covers Next alone.
  writes->clear();

  controller->Next();
  EXPECT_EQ(controller->index, c.expected_level);
  EXPECT_EQ(Prefs::GetInt("LevelSelection" + mode, -1), c.expected_level);
  EXPECT_EQ(Prefs::GetInt(lock, -1), c.expected_lock);
  // A missing key counts as 0, so -1 and 0 each give one write. With 1 or 2 stored there must be
  // none, which the stored value alone could not show when 1 is written over 1.
  EXPECT_EQ(WritesOf(lock).size(), c.next_lock_before == 0 || c.next_lock_before == -1 ? 1u : 0u)
      << "only a locked level is written";
  EXPECT_EQ(hud.LoadingPanel->GetComponent<LoadingScript>()->LoadingScene, SceneManager::activeSceneName());
  EXPECT_TRUE(hud.LoadingPanel->activeSelf());
}

// Levels run from 0 to 4. From 4 the next is 0, and from 7 it is also 0, so the wrap is a limit
// check and not a remainder: 8 modulo 5 would give 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextLevel,
    ::testing::Values(NextCase{"Mode1FromLevel2UnlocksLevel3", 1, 2, 0, 3, 1},
                      NextCase{"NeverStoredCountsAsLocked", 0, 0, -1, 1, 1},
                      NextCase{"AnOpenLevelIsLeftAlone", 0, 1, 1, 2, 1},
                      NextCase{"AnyOtherValueIsLeftAlone", 1, 3, 2, 4, 2},
                      NextCase{"TheFifthWrapsToTheFirst", 0, 4, 1, 0, 1},
                      NextCase{"BeyondTheLastWrapsToo", 1, 7, 1, 0, 1}),
    [](const ::testing::TestParamInfo<NextCase>& test) { return std::string(test.param.name); });

// --- the continue -------------------------------------------------------------

class Continue : public Flow {
 protected:
  // Brings the flow to an open continue panel. The reward event belongs to the class and already
  // holds one handler here, so the tests can tell whether Retrive replaces it or leaves it. The
  // handler captures the fixture, and the base destructor clears the event so that it cannot be
  // called from a later test.
  Continue() {
    ApplovinMasterScript::Instance().rewardedadcanvas = &overlay;
    ApplovinMasterScript::rewardEvent.Add([this] { earlier_paid = true; });
    hud.RetrivePanel->Toggle();
    Frames(kFps);
  }
  GameObject& overlay = Object("RewardedOverlay", false);
  bool earlier_paid = false;
};

// The connection is checked before anything else changes: the overlay stays closed, the event
// keeps its handler, and the continue panel stays open so that the player can try again.
TEST_F(Continue, WithoutAConnectionShowsTheNoticeAndAsksForNothing) {
  engine::AppState().offline = true;
  EXPECT_FALSE(controller->InternetConnectivity());
  controller->Retrive();
  EXPECT_TRUE(hud.connectivitypanel->activeSelf());
  EXPECT_FALSE(overlay.activeSelf());
  EXPECT_EQ(ApplovinMasterScript::rewardEvent.size(), 1u) << "the earlier handler stays";
  EXPECT_TRUE(hud.RetrivePanel->isShown());
}

TEST_F(Continue, ARewardedViewPaysFullHealthAndResumesTheFight) {
  // The answer depends on the network of the machine running the test, so without one the case is
  // skipped and not failed.
  if (!controller->InternetConnectivity()) GTEST_SKIP() << "this machine reports no network";
  // Sets up the state of a defeat: no health, both switches off, the fight HUD hidden and the low
  // health picture on. Each of these must be undone by the reward and not by the request.
  Variables::PlayerDamage = 0.0f;
  Variables::GameStart = false;
  Variables::TimerStart = false;
  hud.GamePlayUI(false);
  hud.FinalDamage(true);

  controller->Retrive();
  EXPECT_TRUE(overlay.activeSelf()) << "the rewarded overlay runs the view";
  EXPECT_FALSE(hud.connectivitypanel->activeSelf());
  // Still one handler, yet earlier_paid stays false below, so the request replaced the earlier
  // handler instead of joining it. Adding to the event would pay every earlier request again.
  ASSERT_EQ(ApplovinMasterScript::rewardEvent.size(), 1u);
  EXPECT_EQ(Variables::PlayerDamage, 0.0f) << "nothing before the reward";

  // The test raises the event itself, so the payment happens inside this call and is checked
  // without running a frame.
  ApplovinMasterScript::rewardEvent.Invoke();  // the network reports the reward
  EXPECT_FALSE(earlier_paid);
  EXPECT_EQ(Variables::PlayerDamage, 1.0f) << "full health, not a hundred times it";
  EXPECT_TRUE(Variables::GameStart);
  EXPECT_TRUE(Variables::TimerStart);
  EXPECT_FALSE(hud.BloodImg->enabled());
  EXPECT_TRUE(hud.GamePlayObj->activeSelf());
  EXPECT_FALSE(hud.RetrivePanel->isShown());
}

// The bar is emptied by hand and read two frames after the reward, since the fill is expected to
// follow the health as frames pass. A health of 1 gives a fill of 1.
TEST_F(Continue, TheRewardRefillsTheHealthBar) {
  if (!controller->InternetConnectivity()) GTEST_SKIP() << "this machine reports no network";
  hud.HealthImg->setFillAmount(0.0f);  // as the defeat left it
  controller->Retrive();
  ApplovinMasterScript::rewardEvent.Invoke();
  Frames(2);
  EXPECT_EQ(hud.HealthImg->fillAmount(), 1.0f);
}

// The switch is inverted: SoundFx 1 means silent and 0 means audible. The list must be empty after
// the first call and hold one tap after the second.
TEST_F(Continue, TheButtonSoundFollowsTheEffectsSwitch) {
  SoundManager& sound = Object("Sound").AddComponent<SoundManager>();
  AudioClip* tap = Clip("tap");
  sound.SoundFx = 1;
  controller->AudioSource_(tap);
  EXPECT_TRUE(played->empty());
  sound.SoundFx = 0;
  controller->AudioSource_(tap);
  EXPECT_EQ(SoundsFrom(0), std::vector<std::string>{"tap"});
}

// The position must match exactly, while the heading has a tolerance because it is read back from
// a quaternion. The player's object is inactive, and its transform can be moved all the same.
TEST_F(Flow, ThePlayerCanBePlacedAtAnObjectOfTheScene) {
  FpsControllerVarnok& player = Player();
  GameObject& start = Object("PlayerStart");
  start.transform().SetPositionAndRotation(Vector3{3, 1, -28}, Quaternion::Euler(0, 90, 0));
  controller->PositionAndROtation(&start.transform());
  EXPECT_EQ(player.transform().position(), (Vector3{3, 1, -28}));
  EXPECT_NEAR(player.transform().eulerAngles().y, 90.0f, 1e-3f);
}

// --- won and lost paths -------------------------------------------------------

TEST_F(Flow, TheWonPathStopsTheFightAndOpensTheWonPanelNineSecondsLater) {
  // The path in frames after the win, at 60 per second: the transition at 60 (1 s), the swap from
  // the player's view to the outside camera and body at 120 (2 s), the victory text at 240 (4 s)
  // and the panel at 540 (9 s). The fight, the clock and the player's body stop at once, within
  // LevelComplete.
  FpsControllerVarnok& player = Player();
  hud.SceneChange = &Object("Transition", false);
  hud.Victory_txt = &Object("VictoryText", false);
  PopupPanel& won = NewPopup("Won", false);
  hud.WonPanel = &won;
  Variables::TimerStart = true;

  const long long start = Frame();
  status->LevelComplete();
  EXPECT_FALSE(Variables::GameStart);
  EXPECT_FALSE(Variables::TimerStart);
  EXPECT_TRUE(player._rigidbody->isKinematic());

  // Takes a frame number counted from the win and runs the difference to the current frame, so the
  // targets must rise. After run_to(240) and one single frame, run_to(539) runs 298 frames.
  auto run_to = [&](long long frame) { Frames(static_cast<int>(start + frame - Frame())); };
  run_to(59);
  EXPECT_FALSE(hud.SceneChange->activeSelf());
  run_to(60);
  EXPECT_TRUE(hud.SceneChange->activeSelf());
  EXPECT_TRUE(hud.GamePlayObj->activeSelf());
  run_to(120);
  EXPECT_FALSE(hud.GamePlayObj->activeSelf());
  EXPECT_FALSE(hud.BloodImg->enabled());
  EXPECT_TRUE(player.Camera->activeSelf());
  EXPECT_FALSE(player.arms->gameObject().activeSelf());
  EXPECT_TRUE(player.ChildObj->activeSelf());
  // The text is still hidden when the camera changes, as it has its own later step.
  EXPECT_FALSE(hud.Victory_txt->activeSelf());
  run_to(240);
  EXPECT_TRUE(hud.Victory_txt->activeSelf());
  // The animator is read one frame after the text appears, which gives the state change a frame to
  // take effect.
  Frames(1);
  EXPECT_EQ(player.ChildObj->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name(), "Victory Idle");
  // Frames 539 and 540 pin the opening to a single frame. A change to any earlier wait in the
  // sequence moves it.
  run_to(539);
  EXPECT_FALSE(won.isShown());
  run_to(540);
  EXPECT_TRUE(won.isShown()) << "9 s after the win";
}

// The panel is still closed after 59 frames and opens on the 60th, which is exactly one second.
TEST_F(Flow, TheLostPathOffersTheContinueOneSecondLater) {
  status->GameFaield();
  Frames(kFps - 1);
  EXPECT_FALSE(hud.RetrivePanel->isShown());
  Frames(1);
  EXPECT_TRUE(hud.RetrivePanel->isShown());
}

// The fixture's own sequencer has already registered. The newcomer must leave the instance alone
// as soon as it is added, since no frame runs before the check.
TEST_F(Flow, ASecondSequencerDoesNotRegister) {
  EXPECT_EQ(GameStatus::instance.get(), status);
  Object("Second").AddComponent<GameStatus>();
  EXPECT_EQ(GameStatus::instance.get(), status);
}

}  // namespace
}  // namespace level_tests
