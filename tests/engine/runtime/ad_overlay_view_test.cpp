// The overlay follows the simulated network: the fullscreen panel with its
// headline and countdown while an ad shows, the banner where it was placed.
#include "engine/runtime/ad_overlay_view.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/sdk/active_ad_sdk.h"
#include "engine/sdk/simulated_ad_network.h"
#include "platform/game_object.h"

namespace {

// Builds by hand the overlay objects that the view drives, with a simulated network as the active
// SDK, so a test moves both on with At().
class AdOverlayViewTest : public ::testing::Test {
 protected:
  // The world and the network are made current before the view exists, so it finds them from its
  // first frame. At(0.5) goes well past the 0.1 s start-up latency, so tests begin with the
  // network ready.
  AdOverlayViewTest() : network_(Settings()) {
    engine::World::MakeCurrent(&world_);
    engine::SetActiveAdSdk(&network_);
    GameObject& root = GameObject::Create("AdOverlay");
    view_ = &root.AddComponent<engine::AdOverlayView>();
    GameObject& panel = Child(root, "Fullscreen");
    view_->fullscreen = &panel;
    view_->title = &Child(panel, "Title").AddComponent<Text>();
    view_->countdown = &Child(panel, "Countdown").AddComponent<Text>();
    view_->banner = &Child(root, "Banner").AddComponent<UiRect>();
    network_.Initialize();
    At(0.5);
  }
  // The world shuts down while it is still current and the network still installed, so components
  // being destroyed can reach both.
  ~AdOverlayViewTest() override {
    world_.Shutdown();
    engine::UninstallAdSdk(&network_);
    engine::World::MakeCurrent(nullptr);
  }

  static engine::AdNetworkSettings Settings() {
    engine::AdNetworkSettings s;
    s.fill_rate = 1.0;
    s.init_latency = 0.1;
    s.load_latency = 0.1;
    s.view_length = 3.0;
    return s;
  }
  static GameObject& Child(GameObject& parent, const char* name) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform());
    return child;
  }
  // Advances the network to `now`, then runs a frame so the view catches up.
  void At(double now) {
    network_.Update(now);
    world_.RunFrame(1.0 / 60);
  }

  engine::World world_;
  engine::SimulatedAdNetwork network_;
  engine::AdOverlayView* view_ = nullptr;
};

TEST_F(AdOverlayViewTest, ThePanelShowsWhileAFullscreenAdDoesAndTheCloseControlEndsIt) {
  EXPECT_FALSE(view_->fullscreen->activeSelf());
  network_.LoadRewardedAd("R");
  At(1.0);
  // Shown at 1.0, the 3 s ad has 2.9 s left at 1.1 and 1.5 s left at 2.5. The texts read 3 and 2,
  // so a part second is not cut off.
  network_.ShowRewardedAd("R");
  At(1.1);
  ASSERT_TRUE(view_->fullscreen->activeSelf());
  EXPECT_EQ(view_->title->text(), "Rewarded video");
  EXPECT_EQ(view_->countdown->text(), "Reward in 3 s");
  At(2.5);
  EXPECT_EQ(view_->countdown->text(), "Reward in 2 s");

  // Left alone, the ad would run until 4.0. Being gone at 3.1 is therefore the work of Close().
  view_->Close();
  At(3.1);
  EXPECT_FALSE(network_.ShowingFullscreen());
  EXPECT_FALSE(view_->fullscreen->activeSelf());
}

TEST_F(AdOverlayViewTest, TheBannerSitsWhereItWasCreatedOnlyWhileVisible) {
  EXPECT_FALSE(view_->banner->gameObject().activeSelf());
  network_.CreateBanner("B", AdViewPosition::TopRight);
  network_.ShowBanner("B");
  At(1.0);
  ASSERT_TRUE(view_->banner->gameObject().activeSelf());
  EXPECT_EQ(view_->banner->anchorMin, (Vector2{1.0f, 1.0f}));
  EXPECT_EQ(view_->banner->pivot, (Vector2{1.0f, 1.0f}));
  network_.HideBanner("B");
  At(1.1);
  EXPECT_FALSE(view_->banner->gameObject().activeSelf());
}

}  // namespace
