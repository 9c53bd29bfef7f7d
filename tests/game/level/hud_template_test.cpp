// The gameplay HUD template in a running game: a small gameplay scene of
// its own (a floor, the level-flow objects, one level, the HUD and the real
// player) over the real content, driven through the HUD's own buttons.
#include <gmock/gmock.h>


#include "ads/ApplovinMasterScript.h"
#include "app/LoadingScript.h"
#include "level/GameController.h"
#include "level/GameStatus.h"
#include "level/UiManager.h"
#include "level/Variables.h"
#include "platform/application.h"
#include "platform/store.h"
#include "player/FpsControllerVarnok.h"
#include "support/game_session.h"
#include "support/gameplay_content.h"

namespace level_tests {
namespace {

using testing_support::GameSession;

// Put into the scene's level below and compared with the finished story text, so the two cannot
// drift apart.
constexpr const char* kBriefing = "Clear the gate.";

// The level's GameState list starts the game and then calls InPlace_UI with false, which is why
// the moving controls are shown. The override on the template points its GameController at the
// scene's player, which the template cannot know by itself.
const std::string kScene = R"({
  "objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40], "components": [{"type": "BoxCollider"}]},
    {"name": "Variables", "components": [{"type": "Variables"}]},
    {"name": "GamePlay", "components": [{"type": "GamePlay"}]},
    {"name": "GameStatus", "components": [{"type": "GameStatus", "_FpsController": "Player"}]},
    {
      "name": "Level",
      "components": [{
        "type": "LevelManager",
        "LevelDescription": ")" + std::string(kBriefing) + R"(",
        "TotalKills": 2,
        "GameState": [
          {"target": "Level", "component": "LevelManager", "op": "StartIngGame"},
          {"target": "Level", "component": "LevelManager", "op": "InPlace_UI", "arg": false}
        ]
      }]
    },
    {"template": "hud/GameplayHud",
     "overrides": [{"component": "GameController", "set": {"_FpsController": "Player"}}]},
    {"template": "player/Player", "position": [0, 1, 0]}
  ]
})";

// Runs a whole game session on the scene above and finds the HUD's objects by path, so a renamed
// object in the template shows up here as a failed lookup.
class HudInAGame : public ::testing::Test {
 protected:
  HudInAGame()
      : game([this](engine::RunOptions& o) {
          o.content_dir = content.path();
          o.scene = "GamePlay";
        }) {
    // The reward event is static and outlives a game, so listeners of an earlier test are removed
    // before this one starts.
    ApplovinMasterScript::rewardEvent.Clear();
    game.RunFrames(1);
  }
  // Runs before the session member is destroyed, so no listener is left pointing into a game that
  // is gone.
  ~HudInAGame() override { ApplovinMasterScript::rewardEvent.Clear(); }

  // Read from the static registration at each call and not kept, since loading the next level
  // brings a new HUD.
  UiManager& Hud() { return *UiManager::instance; }
  // Takes a path below the HUD's root and finds inactive objects too, which the tests need for
  // panels that are still closed.
  GameObject& At(const std::string& path) {
    GameObject* object = game.world().FindPath("GameplayHud/" + path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  // A press released on the button, as a finger's tap is.
  void Tap(const std::string& path) {
    Button* button = At(path).GetComponent<Button>();
    // A failed assertion in here ends the helper and not the test that called it.
    ASSERT_NE(button, nullptr) << path;
    // Clicking from code could pass over a button the player cannot press yet, so the state is
    // checked first.
    ASSERT_TRUE(button->interactable) << path;
    button->Click();
  }
  // Gives false when the time runs out before the condition holds, so the tests wrap it in an
  // assertion.
  bool Until(const std::function<bool()>& done, double seconds) { return game.RunUntil(done, seconds); }
  // Through the briefing and the countdown into the fight.
  void StartFight() {
    // The OK button is locked when the level opens, so the tap has to wait for it.
    ASSERT_TRUE(Until([&] { return At("Briefing/Card/OkButton").GetComponent<Button>()->interactable; }, 5.0));
    Tap("Briefing/Card/OkButton");
    // The level clock starts when the countdown is over, 3.5 s after it began, which fits within
    // the 5 s allowed.
    ASSERT_TRUE(Until([] { return Variables::TimerStart; }, 5.0));
  }

  // Has to be declared before the session, which reads its path while being built.
  testing_support::GameplayContent content{kScene};
  GameSession game;
};

// Walks the reflected fields of the HUD instead of a written list, so a field added later is
// covered without touching this test. Object, component and asset references must be set; other
// kinds are passed over.
TEST_F(HudInAGame, EveryWidgetTheHudNamesIsInTheTemplate) {
  const engine::TypeInfo* type = engine::FindType(typeid(UiManager));
  ASSERT_NE(type, nullptr);
  for (const engine::FieldInfo& field : type->fields) {
    const void* value = field.address(&Hud());
    const engine::FieldType& kind = *field.type;
    if (kind.kind == engine::FieldKind::ObjectRef || kind.kind == engine::FieldKind::ComponentRef) {
      EXPECT_NE(kind.get_reference(value), nullptr) << field.name;
    } else if (kind.kind == engine::FieldKind::Asset) {
      EXPECT_NE(kind.get_asset(value), nullptr) << field.name;
    }
  }
  // Indexed by rating from 0 to 3, which makes four entries. The loop above does not look into
  // lists.
  EXPECT_EQ(Hud().LevelStars.size(), 4u) << "rating + 1 entries for three stars";
  EXPECT_EQ(Hud().gameObject().GetComponent<GameController>()->_FpsController.get(),
            game.world().FindPath("Player")->GetComponent<FpsControllerVarnok>())
      << "the scene's override reaches the template's controller";
}

TEST_F(HudInAGame, TheLevelOpensWithTheBriefingAndTheMovingControls) {
  EXPECT_FALSE(At("GamePlay").activeSelf());
  EXPECT_TRUE(At("Briefing").activeSelf());
  // The own flags are read here, so these can be on while their parent, the fight HUD, is still
  // hidden.
  EXPECT_TRUE(At("GamePlay/MoveControls").activeSelf());
  EXPECT_TRUE(At("GamePlay/StickFire").activeSelf());
  EXPECT_FALSE(At("GamePlay/InPlaceFire").activeSelf());
  // The briefing cannot be dismissed at once; StartFight waits for the same button.
  EXPECT_FALSE(At("Briefing/Card/OkButton").GetComponent<Button>()->interactable);
  ASSERT_TRUE(Until([&] { return At("Briefing/Card/Story").GetComponent<Text>()->text() == kBriefing; }, 5.0));
}

TEST_F(HudInAGame, OkCountsDownIntoTheFightAndPauseAndResumeWorkFromTheButtons) {
  StartFight();
  EXPECT_TRUE(At("GamePlay").activeSelf());
  EXPECT_FALSE(At("Briefing").activeSelf());
  game.RunFor(1.5);
  // The clock shows whole seconds, so 1.5 s reads as one.
  EXPECT_EQ(At("GamePlay/Clock/Time").GetComponent<Text>()->text(), "00:01");

  Tap("GamePlay/PauseButton");
  // Pausing clears both flags within the tap itself, before any frame runs.
  EXPECT_FALSE(Variables::GameStart);
  EXPECT_FALSE(Variables::TimerStart);
  // Gives the four panels time to finish opening before the Resume button is used.
  game.RunFor(1.0);
  for (const char* panel : {"Paused", "Paused/Header", "Paused/Background", "Paused/Footer"})
    EXPECT_TRUE(At(panel).GetComponent<PopupPanel>()->isShown()) << panel;
  Tap("Paused/Footer/Resume");
  EXPECT_TRUE(Variables::GameStart);
  EXPECT_TRUE(Variables::TimerStart);
  // The flags are back immediately, but the panel needs this time to close before its object goes
  // inactive.
  game.RunFor(1.0);
  EXPECT_FALSE(At("Paused").activeSelf());
}

TEST_F(HudInAGame, TheContinueButtonPaysThroughARewardedView) {
  // The rewarded view needs a network, so without one there is nothing to test.
  if (Application::internetReachability() == NetworkReachability::NotReachable)
    GTEST_SKIP() << "this machine reports no network";
  StartFight();
  // The defeat is called directly, so the state a lost fight leaves behind is set by hand: health
  // just below zero and both running flags off.
  Variables::PlayerDamage = -0.05f;
  Variables::GameStart = Variables::TimerStart = false;
  GameStatus::instance->GameFaield();
  ASSERT_TRUE(Until([&] { return At("Continue").GetComponent<PopupPanel>()->isShown(); }, 2.0));
  game.RunFor(1.0);

  Tap("Continue/Card/ContinueButton");
  // The tap alone pays nothing. The clock starts again only after the view has ended and granted
  // its reward, hence the long limit.
  ASSERT_TRUE(Until([] { return Variables::TimerStart; }, 15.0)) << "paid when the view ends";
  // The player comes back with full health, not the value from before the defeat.
  EXPECT_EQ(Variables::PlayerDamage, 1.0f);
  EXPECT_TRUE(Variables::GameStart);
  EXPECT_TRUE(game.Logged("Rewarded ad received reward"));
  EXPECT_TRUE(At("GamePlay").activeSelf());
  EXPECT_FALSE(At("Continue").GetComponent<PopupPanel>()->isShown());
}

TEST_F(HudInAGame, RefusingTheContinueEndsInTheLostPanelWithTheOfferHidden) {
  StartFight();
  GameStatus::instance->GameFaield();
  ASSERT_TRUE(Until([&] { return At("Continue").GetComponent<PopupPanel>()->isShown(); }, 2.0));
  game.RunFor(1.0);
  Tap("Continue/Card/RefuseButton");
  const double refused = game.world().clock().time();
  ASSERT_TRUE(Until([&] { return At("Lost").GetComponent<PopupPanel>()->isShown(); }, 15.0));
  // Refusing starts the defeat sequence, and the lost panel follows 11 s later.
  EXPECT_NEAR(game.world().clock().time() - refused, 11.0, 0.05) << "the player's defeat sequence";
  EXPECT_FALSE(At("Continue").activeSelf());
  // The buttons open after the panel itself, and the payouts are read from the store once they are
  // up.
  ASSERT_TRUE(Until([&] { return At("Lost/Buttons").GetComponent<PopupPanel>()->isShown(); }, 15.0));
  EXPECT_EQ(Prefs::GetInt("Gold", 0), 200);
  EXPECT_EQ(Prefs::GetInt("Cash", 0), 500);
  // Asked a second time because the offer must also stay hidden through the rest of the sequence.
  EXPECT_FALSE(At("Continue").activeSelf());
}

TEST_F(HudInAGame, AWonLevelLeadsThroughTheWonPanelsNextButtonToTheNextLevel) {
  StartFight();
  GameStatus::instance->LevelComplete();
  // Long enough for the won panel to be up; its buttons come later and are waited for separately.
  game.RunFor(9.0);
  EXPECT_TRUE(At("Won").GetComponent<PopupPanel>()->isShown());
  EXPECT_TRUE(At("VictoryText").activeSelf());
  ASSERT_TRUE(Until([&] { return At("Won/Buttons").GetComponent<PopupPanel>()->isShown(); }, 20.0));
  game.RunFor(1.0);

  Tap("Won/Buttons/Next");
  // The fallback of -1 differs from the expected value, so a key that was never written cannot
  // pass.
  EXPECT_EQ(Prefs::GetInt("LevelSelection0", -1), 1);
  EXPECT_EQ(Prefs::GetInt("Levels01", 0), 1);
  EXPECT_TRUE(At("LoadingPanel").activeSelf());
  EXPECT_EQ(At("LoadingPanel").GetComponent<LoadingScript>()->LoadingScene, "GamePlay");
  // The first event is the session's own start and the second the load begun by the Next button;
  // both carry the same scene name.
  ASSERT_TRUE(Until([&] { return game.Events("scene", "name", "GamePlay").size() == 2; }, 7.0));
  game.RunFrames(1);
  // These values are static and survive a scene change, so the new scene has to reset them itself.
  EXPECT_FALSE(Variables::TimerStart) << "the counters reset with the new scene";
  EXPECT_EQ(Variables::timer, 0.0f);
}

}  // namespace
}  // namespace level_tests
