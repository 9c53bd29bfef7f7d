/*
 * Checks how the bot answers fire from an enemy it has no clear line to, by lowering a health bar
 * and watching for the grenade key. The fixture builds the rail, the soldier and the bar, and
 * Start then makes the bot from config_, so a test that changes config_ must do it before Start.
 * ThrowsOver runs hits and frames together and gives back the times of the presses.
 */
#include "bot_world.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace bottest {
namespace {

// The bot on a fight held in place, a soldier close by to its right behind a
// rail it cannot see past: the soldier's bullets reach it, its own cannot
// reach the soldier.
class BotHitByAnUnseenEnemy : public BotWorld {
 protected:
  static constexpr Vector3 kSoldier{5.0f, 1.6f, 0.0f};

  BotHitByAnUnseenEnemy() {
    Wall({3, 1.5f, 0}, {0.2f, 3, 4});
    Enemy("Enemy", kSoldier);
    config_ = TestConfig();
    config_.health_bar = "Canvas/Health";
    config_.move_stick = "Canvas/Stick";
    bar_ = &UiPath("Canvas/Health").AddComponent<Image>();
    bar_->setFillAmount(1.0f);
  }

  void Start(bool stick_shown) {
    if (stick_shown) UiPath("Canvas/Stick");
    StartBot(config_);
    Frames(2);
  }
  void Hit() { bar_->setFillAmount(bar_->fillAmount() - 0.05f); }
  // Times of the grenade presses in `seconds`, hit every `hit_every` (0: never).
  std::vector<double> ThrowsOver(double seconds, double hit_every) {
    std::vector<double> throws;
    // Starting at 0 puts the first hit on the first frame. Hits every 3 s make one hit in a 3 s
    // run and five in a 15 s run.
    double next_hit = 0.0;
    for (int frame = 0; frame < seconds / kFrame; ++frame) {
      const double now = frame * kFrame;
      if (hit_every > 0.0 && now >= next_hit) {
        Hit();
        next_hit = now + hit_every;
      }
      Frames(1);
      if (TouchControls::GetKeyDown(VirtualKey::G)) throws.push_back(now);
    }
    return throws;
  }

  BotConfig config_;
  Image* bar_ = nullptr;
};

TEST_F(BotHitByAnUnseenEnemy, LobsGrenadesItsWayOnlyWhenHitAndHeldInPlace) {
  const struct {
    const char* name;
    bool stick_shown;
    double hit_every;
    bool throws;
  } cases[] = {
      {"held in place and hit", false, 3.0, true},
      {"held in place, never hit", false, 0.0, false},
      {"free to walk round to it", true, 3.0, false},
  };
  // The cases share one world, and a stick once made stays in it, so the case that shows the stick
  // has to come last.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.stick_shown);
    bar_->setFillAmount(1.0f);
    EXPECT_EQ(!ThrowsOver(3.0, c.hit_every).empty(), c.throws);
    EXPECT_FALSE(Held(VirtualKey::F)) << "nothing in sight to fire at";
  }
}

TEST_F(BotHitByAnUnseenEnemy, FacesTheShooterBeforeItThrows) {
  Start(false);
  // The camera starts facing +z and the soldier stands on +x, 90 degrees off, so the turn is still
  // to be made when the hit lands.
  ASSERT_GT(AimError(kSoldier), 45.0f);
  Hit();
  // The loop ends on the frame the key goes down, so the aim measured below is the aim at the
  // throw.
  const int frames = FramesUntil([] { return TouchControls::GetKeyDown(VirtualKey::G); }, 180);
  ASSERT_LT(frames, 180);
  EXPECT_LT(AimError(kSoldier), 30.0f);
}

TEST_F(BotHitByAnUnseenEnemy, ThrowsAgainSoonerThanItsIntervalWhileTheHitsGoOnAndStopsWithThem) {
  // An interval of 30 s is longer than either 15 s run, so it could not account for two throws in
  // one of them.
  config_.grenade_every = 30.0f;
  Start(false);
  const std::vector<double> under_fire = ThrowsOver(15.0, 3.0);
  ASSERT_GE(under_fire.size(), 2u) << "one grenade after another, not one each 30 s";
  EXPECT_TRUE(ThrowsOver(15.0, 0.0).empty()) << "the hits stopped: so do the grenades";
}

}  // namespace
}  // namespace bottest
