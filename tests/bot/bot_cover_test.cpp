/*
 * Puts the bot in a fight and checks how it moves: sideways while firing, behind a block when its
 * health drops, and not at all while the stick is hidden. The tests steer it through the health
 * bar's fill and judge it by its axes and by a CoverFinder of their own.
 */
#include "bot_world.h"
#include "bot/cover_finder.h"
#include "platform/ui.h"

namespace bottest {
namespace {

// The bot on a wide floor, an enemy ahead in plain sight and a tall block to
// its right that a few steps put between them.
class BotUnderFire : public BotWorld {
 protected:
  static constexpr Vector3 kEnemy{0.0f, 1.6f, 12.0f};

  BotUnderFire() {
    Wall({0, -0.5f, 0}, {60, 1, 60});
    Wall({3, 1.25f, 2.5f}, {1.5f, 2.5f, 0.5f});
    Enemy("Enemy", kEnemy);
    walk_speed = 5.0f;
    BotConfig config = TestConfig();
    config.health_bar = "Canvas/Health";
    config.move_stick = "Canvas/Stick";
    bar_ = &UiPath("Canvas/Health").AddComponent<Image>();
    UiPath("Canvas/Stick");
    StartBot(config);
  }

  bool InLineOfFire() const { return finder_.InLineOfFire(kEnemy, EyePosition()); }
  void ShowHealth(float health) { bar_->setFillAmount(health); }

  Image* bar_ = nullptr;
  CoverFinder finder_{{"Head", "Enemy"}, {"Player"}};
};

TEST_F(BotUnderFire, StrafesFromSideToSideWhileItFires) {
  ASSERT_GE(FramesUntil([] { return Held(VirtualKey::F); }), 0);
  const float side = Axis("Horizontal");
  ASSERT_NE(side, 0.0f);
  EXPECT_EQ(Axis("Vertical"), 0.0f);
  // Just past one strafe period, so the side has changed once.
  Seconds(TestConfig().strafe_every + 0.1);
  EXPECT_EQ(Axis("Horizontal"), -side);
}

TEST_F(BotUnderFire, AHitThatLeavesItLowSendsItIntoCoverUntilItHasWaited) {
  // This value and the 0.55 below have to lie on either side of TestConfig's retreat health.
  ShowHealth(0.65f);
  Seconds(1);
  ASSERT_TRUE(InLineOfFire()) << "a hit above the retreat health: it fights on";
  ShowHealth(0.55f);
  const int frames = FramesUntil([&] { return !InLineOfFire(); }, 120);
  ASSERT_LT(frames, 120) << "walks behind the block";
  EXPECT_GT(EyePosition().x, 1.0f);
  // Less the frames already walked, this ends 0.2 seconds short of cover_seconds after the hit.
  Seconds(TestConfig().cover_seconds - frames * kFrame - 0.2);
  EXPECT_FALSE(InLineOfFire()) << "stays there";
  EXPECT_EQ(Axis("Horizontal"), 0.0f);
  EXPECT_EQ(Axis("Vertical"), 0.0f);
  EXPECT_LT(FramesUntil([&] { return InLineOfFire(); }, 300), 300) << "comes back out to the fight";
}

TEST_F(BotUnderFire, WalksOnlyWhileTheStickShows) {
  GameObject::Find("Canvas/Stick")->SetActive(false);
  // Lower than the 0.55 that sends it into cover above, so only the hidden stick keeps it in
  // place.
  ShowHealth(0.5f);
  Seconds(2);
  EXPECT_TRUE(InLineOfFire());
  EXPECT_EQ(Axis("Horizontal"), 0.0f);
  EXPECT_EQ(Axis("Vertical"), 0.0f);
  EXPECT_TRUE(Held(VirtualKey::F)) << "it still fights where it stands";
}

}  // namespace
}  // namespace bottest
