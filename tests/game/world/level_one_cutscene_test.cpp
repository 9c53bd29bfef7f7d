// Level 1 of each mode opens with its cutscene in the real gameplay scene:
// the mode's timeline plays with the HUD hidden and the cutscene's screen up,
// the soldiers stand by, subtitles fade in and out, and its end (played out,
// skipped, or skipped from the keyboard) goes on into the briefing with the
// player at the level's start. Restart plays it again; the next level has none.
#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/focus_navigation.h"
#include "gameplay_session.h"
#include "level/GameController.h"
#include "level/LevelManager.h"
#include "level/TimelineManager.h"
#include "level/UiManager.h"
#include "level/Variables.h"
#include "platform/rendering.h"
#include "platform/timeline.h"
#include "platform/ui.h"
#include "support/case_names.h"

namespace {

using world_testing::GameplaySession;
using world_testing::Opening;

// The time one RunFrames(1) is taken to last, which lets a test keep its own clock beside the
// director's.
constexpr double kFrame = 1.0 / 60.0;

// The timeline is the asset name the director must be playing; the root is the scene path of the
// object that is active only while the cutscene runs.
struct ModeOpening {
  const char* name;
  int mode;
  const char* timeline;
  const char* root;
};

// Looked up at each call and not kept, since the restart test below loads the scene again.
TimelineManager& Hub() { return *TimelineManager::Instance(); }
PlayableDirector& Director() { return *Hub().playableDirector; }
bool Playing() { return Director().state() == PlayState::Playing; }
// An empty handle counts as hidden. Only the object's own flag is read, not whether its parents
// are active.
bool Up(const Handle<GameObject>& object) { return object && object->activeSelf(); }
bool BriefingShown() { return UiManager::instance && Up(UiManager::instance->DescritonPanel); }

class LevelOneCutscene : public ::testing::TestWithParam<ModeOpening> {
 protected:
  // session_ is built before this body runs, so the scene is already up here. EXPECT is used
  // because a fatal ASSERT can't be used in a constructor.
  LevelOneCutscene() {
    EXPECT_TRUE(TimelineManager::Instance());
    EXPECT_TRUE(Playing()) << "level 1 starts with its cutscene";
  }
  GameObject& Root() {
    GameObject* root = session_.game().world().FindPath(GetParam().root);
    EXPECT_NE(root, nullptr) << GetParam().root;
    return *root;
  }
  // The player stands where the level starts.
  void ExpectPlayerAtTheStart() {
    // Index 0 is level 1. Only x and z are compared, so the player's height does not matter here.
    const Transform& start = *GameplaySession::Levels(GetParam().mode)[0]->transform().Find("PlayerStart");
    const Vector3 at = GameObject::Find("Player")->transform().position();
    EXPECT_NEAR(at.x, start.position().x, 0.05f);
    EXPECT_NEAR(at.z, start.position().z, 0.05f);
  }

  GameplaySession session_{GetParam().mode, 0, Opening::Played};
};

TEST_P(LevelOneCutscene, PlaysTheModesTimelineOverTheHiddenHudWhileTheSoldiersStandBy) {
  ASSERT_NE(Director().playableAsset, nullptr);
  EXPECT_EQ(Director().playableAsset->name(), GetParam().timeline);
  const double duration = Director().duration();
  EXPECT_GE(duration, 10.0);
  EXPECT_LE(duration, 20.0);

  std::set<std::string> subtitles;
  float brightest = 0.0f;
  double ended = -1.0;
  // The count starts from the director's own time, because building the session may already have
  // played a little. The time at which playing stops can then be compared with the duration
  // directly.
  const double begun = Director().time();
  // One second of grace past the end. If the timeline is still playing by then, ended keeps its -1
  // and the check after the loop fails.
  for (double t = begun; t < duration + 1.0; t += kFrame) {
    if (!Playing()) {
      ended = t;
      break;
    }
    SCOPED_TRACE(t);
    ASSERT_TRUE(Root().activeSelf());
    ASSERT_FALSE(Up(Hub().GamePlayUI));
    ASSERT_TRUE(Up(Hub().CinematicBars));
    ASSERT_TRUE(Up(Hub().Camera));
    ASSERT_TRUE(Up(Hub().SkipButton));
    ASSERT_FALSE(BriefingShown());
    // Drawn last, over the gameplay camera.
    ASSERT_EQ(&Camera::allCameras().back()->gameObject(), Hub().Camera.get());
    const Text& label = *Hub().Subtitles->GetComponent<Text>();
    // Only text that can be seen counts, not text left in a fully transparent label. The set keeps
    // each subtitle once, however many frames it stays up.
    if (!label.text().empty() && label.color.a > 0.0f) subtitles.insert(label.text());
    brightest = std::max(brightest, label.color.a);
    ASSERT_FLOAT_EQ(Variables::PlayerDamage, 1.0f) << "nobody fights during the cutscene";
    session_.game().RunFrames(1);
  }
  ASSERT_GE(ended, 0.0) << "still playing";
  // Three frames are 0.05 s, room for the difference between this clock and the director's.
  EXPECT_NEAR(ended, duration, 3 * kFrame);
  EXPECT_GE(subtitles.size(), 2u);
  EXPECT_FLOAT_EQ(brightest, 1.0f) << "each subtitle fades in to full";

  EXPECT_FALSE(Root().activeSelf());
  EXPECT_FALSE(Up(Hub().CinematicBars));
  EXPECT_FALSE(Up(Hub().Camera));
  EXPECT_FALSE(Up(Hub().Subtitles));
  EXPECT_FALSE(Up(Hub().SubtitleBar));
  EXPECT_TRUE(BriefingShown());
  ExpectPlayerAtTheStart();
}

TEST_P(LevelOneCutscene, SkipAtThreeSecondsJumpsToTheLastTenthAndEndsIntoTheBriefing) {
  session_.game().RunFor(3.0);
  ASSERT_TRUE(Playing());
  // Goes through the button, so the link from its click to the skip is tested along with the skip
  // itself.
  Hub().SkipButton->GetComponent<Button>()->Click();
  // No frame has run since the click, so the jump must have happened within it.
  EXPECT_NEAR(Director().time(), Director().duration() - 0.1, 1e-6);
  EXPECT_FALSE(Up(Hub().CinematicBars)) << "at once";
  EXPECT_FALSE(Up(Hub().SkipButton));
  int frames = 0;
  // The limit of 60 frames turns a timeline that never ends into a failure instead of a hang.
  while (Playing() && frames < 60) {
    session_.game().RunFrames(1);
    ++frames;
  }
  // 0.1 s at 60 frames a second is 6 frames, and the bounds of 5 and 8 leave room for rounding and
  // the closing frames.
  EXPECT_GE(frames, 5);
  EXPECT_LE(frames, 8) << "the last 0.1 s and a frame or two";
  EXPECT_FALSE(Root().activeSelf());
  EXPECT_TRUE(BriefingShown());
  ExpectPlayerAtTheStart();
}

// Enter, or a controller's A, clicks the focused button: the skip button is
// the only one up and the focus starts on it.
TEST_P(LevelOneCutscene, TheKeyboardsEnterSkipsToo) {
  session_.game().RunFor(1.0);
  ASSERT_TRUE(engine::ClickFocus());
  EXPECT_NEAR(Director().time(), Director().duration() - 0.1, 1e-6);
  // Only 0.1 s is left to play after the skip, so half a second is ample.
  EXPECT_TRUE(session_.game().RunUntil([] { return !Playing(); }, 0.5));
  EXPECT_TRUE(BriefingShown());
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelOneCutscene,
                         ::testing::Values(ModeOpening{"Dust", 0, "DustGate", "AllCutscenesAssets/DustGate"},
                                           ModeOpening{"Frost", 1, "FrostCheckpoint",
                                                       "AllCutscenesAssets/FrostCheckpoint"}),
                         testing_support::ByName());

// Reads the bindings in the content without playing them, so one session, opened on level 2 of the
// first mode, serves for the levels of both modes.
TEST(LevelOneCutsceneContent, OnlyLevel1OfEachModeOpensWithACutsceneAndItIsItsModes) {
  GameplaySession session(0, 1);
  for (int mode = 0; mode < world_testing::kModes; ++mode) {
    const std::vector<GameObject*> levels = GameplaySession::Levels(mode);
    for (std::size_t i = 0; i < levels.size(); ++i) {
      SCOPED_TRACE(levels[i]->name());
      const EventList::Binding* play = nullptr;
      for (const EventList::Binding& b : levels[i]->GetComponent<LevelManager>()->GameState.bindings())
        if (b.operation && b.operation->name == "PlayFromTimelines") play = &b;
      // Fails both ways: when level 1 lacks the call and when a later level has it.
      ASSERT_EQ(play != nullptr, i == 0);
      if (play) {
        // The argument is stored without its type, so this cast relies on PlayFromTimelines taking
        // an int, the index of the mode.
        EXPECT_EQ(*static_cast<const int*>(play->argument.get()), mode) << "Mode1 = 0, Mode2 = 1";
      }
    }
  }
}

// The scene reloads for a restart and for the next level: level 1's start
// plays its cutscene each time, level 2's does not.
TEST(LevelOneCutsceneAgain, RestartPlaysItAgainAndNextGoesStraightToLevel2sBriefing) {
  GameplaySession session(0, 0);
  testing_support::GameSession& game = session.game();
  // Counts the loads of the gameplay scene since the session began. The session's own load is the
  // first, so the restart makes it 2 and the next level 3.
  const auto reloaded = [&game](std::size_t loads) {
    return game.RunUntil([&game, loads] { return game.Events("scene", "name", "GamePlay").size() == loads; }, 10.0);
  };
  GameController& controller = *UiManager::instance->GetComponent<GameController>();

  controller.Restart();
  ASSERT_TRUE(reloaded(2));
  // Gives the new scene two frames to start before its objects are looked up.
  game.RunFrames(2);
  ASSERT_TRUE(TimelineManager::Instance());
  ASSERT_TRUE(Playing()) << "the restarted level 1 opens with it again";
  Hub().SkipCutscene();
  // The skip leaves the last 0.1 s to play, so the end has to be waited for before moving on.
  ASSERT_TRUE(game.RunUntil([] { return !Playing(); }, 1.0));

  // Fetched again, because the reference taken before the restart belongs to the scene that has
  // been replaced.
  UiManager::instance->GetComponent<GameController>()->Next();
  ASSERT_TRUE(reloaded(3));
  game.RunFrames(2);
  EXPECT_EQ(&LevelManager::instance->gameObject(), GameplaySession::Levels(0)[1]);
  ASSERT_TRUE(TimelineManager::Instance());
  // Stricter than not playing: a paused timeline would fail here.
  EXPECT_EQ(Director().state(), PlayState::Stopped);
  EXPECT_FALSE(Up(Hub().CinematicBars));
  EXPECT_TRUE(game.RunUntil(BriefingShown, 2.0));
}

}  // namespace
