/*
 * Checks a LoadingScreen that fills its own bar over two seconds, raises isloaded a moment later
 * and never changes the scene. The fixture builds the bar by hand in the main menu, and the tests
 * step frames at 60 per second to look just before and just after the end.
 */
#include "app/LoadingScreen.h"

#include "platform/game_object.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "support/game_session.h"

namespace {
using testing_support::GameSession;

constexpr int kFps = 60;

// A self-filling bar on an object of its own in the main menu.
class SelfFillingBar : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.RunFrames(1);
    object_ = &GameObject::Create("Bar");
    // Kept inactive until loadingBar is set, so the component is first enabled with its bar in
    // place.
    object_->SetActive(false);
    bar_ = &object_->AddComponent<Image>();  // a new image starts full
    screen_ = &object_->AddComponent<LoadingScreen>();
    screen_->loadingBar = bar_;
    object_->SetActive(true);
  }
  GameSession game_{[](engine::RunOptions& o) { o.scene = "MainMenu"; }};
  GameObject* object_ = nullptr;
  Image* bar_ = nullptr;
  LoadingScreen* screen_ = nullptr;
};

TEST_F(SelfFillingBar, FillsInTwoSecondsThenCountsAsLoaded) {
  EXPECT_EQ(bar_->fillAmount(), 0.0f);
  EXPECT_FALSE(screen_->isloaded);
  game_.RunFrames(kFps);
  EXPECT_NEAR(bar_->fillAmount(), 0.5f, 1e-4f);
  // 60 + 59 = 119 frames, one short of two seconds, so the bar must still be below full.
  game_.RunFrames(kFps - 1);
  EXPECT_LT(bar_->fillAmount(), 1.0f);
  EXPECT_FALSE(screen_->isloaded);
  game_.RunFrames(2);
  EXPECT_EQ(bar_->fillAmount(), 1.0f);
  game_.RunFrames(1);
  EXPECT_TRUE(screen_->isloaded);
  game_.RunFrames(kFps);
  EXPECT_EQ(bar_->fillAmount(), 1.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
}

TEST_F(SelfFillingBar, EnablingAgainStartsFromEmpty) {
  game_.RunFrames(3 * kFps);
  ASSERT_TRUE(screen_->isloaded);
  object_->SetActive(false);
  object_->SetActive(true);
  EXPECT_FALSE(screen_->isloaded);
  EXPECT_EQ(screen_->targetProgress, 0.0f);
  EXPECT_EQ(bar_->fillAmount(), 0.0f);
  game_.RunFrames(kFps);
  EXPECT_NEAR(bar_->fillAmount(), 0.5f, 1e-4f);
}
}  // namespace
