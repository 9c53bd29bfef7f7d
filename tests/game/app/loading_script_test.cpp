/*
 * Drives the loading panel the way its callers do: write the target into LoadingScene, activate
 * the panel, then step frames until it hides itself. Hiding marks the moment the load is
 * requested, and the active scene changes one frame later. The tests count frames at 60 per
 * second, so a five-second bar must take exactly 300 of them at normal time scale. They also cover
 * a second request during a run, a slowed clock and a target that does not exist.
 */
#include "app/LoadingScript.h"

#include <memory>
#include <string>

#include "game/app/scene_query.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "support/case_names.h"
#include "support/game_session.h"

namespace {
using testing_support::GameSession;

constexpr int kFps = 60;

// The loading panel of a scene, driven the way its callers drive it.
class LoadingPanel : public ::testing::Test {
 protected:
  // Must come before any other helper, since it fills the pointers they use. A fatal assertion
  // here leaves only this function, but GoogleTest then skips the test body because Open is called
  // from SetUp.
  void Open(const std::string& scene) {
    game_ = std::make_unique<GameSession>([&](engine::RunOptions& o) {
      o.scene = scene;
      o.ads = {{"fill_rate", "0"}};
    });
    game_->RunFrames(1);
    panel_ = game_->world().FindPath("Canvas/LoadingPanel");
    ASSERT_NE(panel_, nullptr);
    ASSERT_FALSE(panel_->activeSelf());
    script_ = panel_->GetComponent<LoadingScript>();
    bar_ = app_tests::At<Slider>(game_->world(), "Canvas/LoadingPanel/Bar");
    text_ = app_tests::At<Text>(game_->world(), "Canvas/LoadingPanel/Percent");
    ASSERT_TRUE(script_ && bar_ && text_);
  }

  // As every caller does: name the target, then activate the panel if it is not active.
  void Request(const std::string& scene) {
    script_->LoadingScene = scene;
    panel_->SetActive(true);
  }
  // Frames until the panel hides itself (it has started the load then).
  int FramesUntilHidden(int limit = 20 * kFps) {
    // The count includes the frame in which the panel hides; -1 means it was still showing after
    // the limit, 1200 frames by default.
    for (int frames = 1; frames <= limit; ++frames) {
      game_->RunFrames(1);
      if (!panel_->activeSelf()) return frames;
    }
    return -1;
  }
  // Counts the starting scene as well, so one completed load makes two.
  std::size_t SceneLines() const { return game_->Events("scene").size(); }

  std::unique_ptr<GameSession> game_;
  GameObject* panel_ = nullptr;
  LoadingScript* script_ = nullptr;
  Slider* bar_ = nullptr;
  Text* text_ = nullptr;
};

class LoadingPanelInEveryScene : public LoadingPanel,
                                 public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override { Open(GetParam()); }
};

TEST_P(LoadingPanelInEveryScene, RunsAFiveSecondBarThenHidesAndLoadsTheTarget) {
  const std::string here = GetParam();
  const std::string target = here == "MainMenu" ? "GamePlay" : "MainMenu";
  // A leftover value, so the zero expected below must come from the panel's activation.
  bar_->setValue(0.8f);
  Request(target);
  EXPECT_TRUE(script_->isPlay);
  EXPECT_EQ(script_->timer, 0.0f);
  EXPECT_EQ(bar_->value(), 0.0f);
  EXPECT_EQ(text_->text(), "0%");

  // 150 frames are 2.5 of the 5 seconds, hence 50%.
  game_->RunFrames(5 * kFps / 2);
  EXPECT_EQ(text_->text(), "50%");
  EXPECT_NEAR(bar_->value(), 0.5f, 1e-4f);

  const int more = FramesUntilHidden();
  EXPECT_EQ(5 * kFps / 2 + more, 5 * kFps);
  // The frame the load starts: full bar, stopped, the old scene still on screen.
  EXPECT_EQ(text_->text(), "100%");
  EXPECT_EQ(bar_->value(), 1.0f);
  EXPECT_FALSE(script_->isPlay);
  EXPECT_EQ(script_->timer, 0.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), here);

  game_->RunFrames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), target);
  ASSERT_EQ(SceneLines(), 2u);
  EXPECT_EQ(game_->Events("scene").back()["name"], target);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LoadingPanelInEveryScene,
                         ::testing::Values("MainMenu", "GamePlay"), testing_support::ByText());

class LoadingPanelInGameplay : public LoadingPanel {
 protected:
  void SetUp() override { Open("GamePlay"); }
};

TEST_F(LoadingPanelInGameplay, ASecondRequestWhileRunningOnlyChangesTheTarget) {
  Request("GamePlay");  // restart
  game_->RunFrames(2 * kFps);
  const float timer = script_->timer;
  Request("MainMenu");  // home, pressed during the restart
  // The panel is already active, so activating it again must not restart the timer.
  EXPECT_EQ(script_->timer, timer);
  // Two of the five seconds are spent, which leaves 180 frames.
  EXPECT_EQ(FramesUntilHidden(), 3 * kFps);
  game_->RunFrames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
  EXPECT_EQ(SceneLines(), 2u);
}

TEST_F(LoadingPanelInGameplay, HalfTimeScaleDoublesTheWait) {
  Time::setTimeScale(0.5f);
  game_->RunFrames(1);
  Request("MainMenu");
  // Five real seconds at half scale advance the timer by 2.5, so the full bar takes 600 frames.
  game_->RunFrames(5 * kFps);
  EXPECT_EQ(text_->text(), "50%");
  EXPECT_EQ(FramesUntilHidden(), 5 * kFps);
}

TEST_F(LoadingPanelInGameplay, AnUnknownSceneIsLoggedAndTheCurrentSceneStays) {
  Request("Nowhere");
  EXPECT_EQ(FramesUntilHidden(), 5 * kFps);
  game_->RunFor(2.0);
  EXPECT_EQ(SceneManager::activeSceneName(), "GamePlay");
  EXPECT_EQ(SceneLines(), 1u);
  bool reported = false;
  for (const auto& line : game_->Events("log", "level", "error"))
    reported = reported || line["msg"].get<std::string>().find("'Nowhere'") != std::string::npos;
  EXPECT_TRUE(reported);

  // A later request runs the whole bar again from empty.
  Request("MainMenu");
  EXPECT_EQ(script_->timer, 0.0f);
  EXPECT_EQ(bar_->value(), 0.0f);
  EXPECT_EQ(FramesUntilHidden(), 5 * kFps);
  game_->RunFrames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
}
}  // namespace
