/*
 * Checks the splash bar: its start keeps the screen awake and empties the bar, which then waits
 * two seconds and climbs by one each frame to 100. Filling it must not load a scene. The fixture
 * switches RemoteConfig off before the first frame, so the tests can watch the bar alone.
 */
#include "app/SplashScripts.h"

#include <vector>

#include "game/app/scene_query.h"
#include "platform/application.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "support/game_session.h"

namespace {
using testing_support::GameSession;

// The splash with the remote-configuration hand-over held back, so nothing
// but the bar itself could leave the scene.
class SplashBar : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.world().FindPath("RemoteConfig")->SetActive(false);
    bar_ = app_tests::At<Slider>(game_.world(), "Canvas/SplashBar");
    ASSERT_NE(bar_, nullptr);
  }
  GameSession game_;
  Slider* bar_ = nullptr;
};

TEST_F(SplashBar, StartKeepsTheScreenOnAndEmptiesTheBar) {
  EXPECT_NE(Screen::sleepTimeout(), Screen::NeverSleep);
  // A leftover value, so the zero below proves that the start resets it.
  bar_->setValue(0.7f);
  game_.RunFrames(1);
  EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
  EXPECT_EQ(bar_->maxValue(), 100.0f);
  EXPECT_EQ(bar_->minValue(), 0.0f);
  EXPECT_EQ(bar_->value(), 0.0f);
}

TEST_F(SplashBar, WaitsTwoSecondsThenFillsOneStepAFrameAndLoadsNothing) {
  game_.RunFrames(1);
  const float started = Time::time();
  while (bar_->value() == 0.0f) {
    ASSERT_LT(Time::time(), started + 3.0f) << "the bar never moved";
    game_.RunFrames(1);
  }
  const float first_step = Time::time();
  EXPECT_GE(first_step, started + 2.0f - 1e-4f);
  // The first step may come at most one frame after the two seconds are up.
  EXPECT_LT(first_step, started + 2.0f + Time::deltaTime());

  // Holds the first step, so values[0] is 1, values[99] is 100 and the last 21 samples stay there.
  std::vector<float> values{bar_->value()};
  for (int frame = 0; frame < 120; ++frame) {
    game_.RunFrames(1);
    values.push_back(bar_->value());
  }
  for (int i = 0; i < 100; ++i) EXPECT_EQ(values[i], static_cast<float>(i + 1)) << "frame " << i;
  for (std::size_t i = 100; i < values.size(); ++i) EXPECT_EQ(values[i], 100.0f);

  game_.RunFor(5.0);
  EXPECT_EQ(SceneManager::activeSceneName(), "Splash");
  EXPECT_EQ(game_.Events("scene").size(), 1u);
}
}  // namespace
