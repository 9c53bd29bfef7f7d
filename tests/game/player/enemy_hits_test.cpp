// Enemy bullets striking the player's capsule: each one is taken off the
// field and costs 0.05 of health in 32-bit float steps; the hit that takes
// the health to zero or below stops the fight once.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameOptions.h"
#include "engine/base/trace.h"

#include "hud_probe.h"
#include "level/Variables.h"
#include "platform/transform.h"
#include "player/PlayerRumble.h"
#include "player_world.h"

namespace playertest {
namespace {

// Throws one reusable ball at the player and reads back the stored health, the two fight switches
// and, in the derived fixtures, the HUD and the rumble trace. Throw produces the contact, Hits
// repeats it and demands that each one lands, and AfterHits repeats the same subtraction to give
// the expected value. The floor and the player are set up and settled before the first throw.
// Health and switches live in Variables, so a test can also write them by hand to stand for an
// earlier event.
class EnemyHitsTest : public PlayerWorld {
 protected:
  EnemyHitsTest() {
    Floor();
    Player();
    Seconds(0.3);
  }

  // A fast ball with this tag thrown at the player's chest from 1.5 m;
  // returns whether it was taken off the field on contact.
  bool Throw(const std::string& tag = "EnemyBullet") {
    // The ball is built on the first throw and reused, so its tag, active state, position and
    // velocity have to be set again below for each throw.
    if (!ball_) {
      ball_ = &GameObject::Create("Ball");
      ball_->AddComponent<SphereCollider>().setRadius(0.05f);
      Rigidbody& b = ball_->AddComponent<Rigidbody>();
      b.setMass(0.01f);
      b.setUseGravity(false);
      // At 30 m/s the ball covers 0.6 m in a 0.02 s step, six times its own diameter, so a check
      // at step ends could miss the contact.
      b.setCollisionDetectionMode(CollisionDetectionMode::Continuous);
    }
    ball_->setTag(tag);
    ball_->SetActive(true);
    ball_->transform().setPosition(player().transform().position() + Vector3{0.0f, 0.3f, 1.5f});
    ball_->GetComponent<Rigidbody>()->setVelocity({0.0f, 0.0f, -30.0f});
    // Returning on the frame the ball goes inactive keeps a throw to one hit and lets the caller
    // look at the state right after it.
    for (int frame = 0; frame < 12; ++frame) {
      Frames(1);
      if (!ball_->activeSelf()) return true;
    }
    // A ball that was not taken is put away here, so that it cannot touch the player during later
    // frames.
    ball_->SetActive(false);
    return false;
  }
  void Hits(int count) {
    // A failed assertion leaves this helper but not the calling test, so the hit number in the
    // message shows where the count went wrong.
    for (int i = 0; i < count; ++i) ASSERT_TRUE(Throw()) << "hit " << i + 1;
  }
  static float AfterHits(float health, int count) {
    // Subtracting step by step repeats the rounding of the real hits; 1 - 10 * 0.05f could differ
    // in the last bits and break the exact comparisons.
    for (int i = 0; i < count; ++i) health -= 0.05f;
    return health;
  }

  GameObject* ball_ = nullptr;
};

TEST_F(EnemyHitsTest, EachBulletIsDeactivatedAndCostsAFiftiethOfHealthInFloatSteps) {
  Hits(10);
  EXPECT_EQ(Variables::PlayerDamage, AfterHits(1.0f, 10));
  EXPECT_LT(Variables::PlayerDamage, 0.5f) << "ten 32-bit steps leave slightly less than half";
  // Seventeen hits leave about 0.15 and the eighteenth about 0.1, where the accumulated rounding
  // puts the value just under the limit.
  Hits(7);
  EXPECT_GE(Variables::PlayerDamage, 0.1f);
  Hits(1);
  EXPECT_LT(Variables::PlayerDamage, 0.1f) << "the 18th hit";
  EXPECT_GT(Variables::PlayerDamage, 0.09f);
  EXPECT_TRUE(Variables::GameStart);
  EXPECT_TRUE(Variables::TimerStart);
}

TEST_F(EnemyHitsTest, TheTwentiethHitStopsTheFightAndLaterHitsOnlyLowerTheValue) {
  // Nineteen hits leave about 0.05, so the next one crosses zero and must clear both switches.
  Hits(19);
  EXPECT_GT(Variables::PlayerDamage, 0.0f);
  EXPECT_TRUE(Variables::GameStart);
  Hits(1);
  EXPECT_LT(Variables::PlayerDamage, 0.0f) << "just below zero";
  EXPECT_FALSE(Variables::GameStart);
  EXPECT_FALSE(Variables::TimerStart);

  // Whatever turned the switches back on, a hit on a dead player leaves them.
  Variables::GameStart = Variables::TimerStart = true;
  Hits(1);
  EXPECT_EQ(Variables::PlayerDamage, AfterHits(1.0f, 21));
  EXPECT_TRUE(Variables::GameStart);
  EXPECT_TRUE(Variables::TimerStart);
}

TEST_F(EnemyHitsTest, AfterAContinueToFullHealthTheDefeatComesAgain) {
  Hits(20);
  // The continue is imitated by restoring health and switches directly; the second run shows that
  // stopping the fight is not limited to one time per player.
  Variables::PlayerDamage = 1.0f;
  Variables::GameStart = Variables::TimerStart = true;
  Hits(19);
  EXPECT_TRUE(Variables::GameStart);
  Hits(1);
  EXPECT_FALSE(Variables::GameStart);
  EXPECT_FALSE(Variables::TimerStart);
}

TEST_F(EnemyHitsTest, AtOneOrAboveAHitOnlyLowersTheStoredValue) {
  Variables::PlayerDamage = 100.0f;
  // Twenty hits would be fatal from 1.0, but from 100 they leave about 99, so the fight goes on.
  Hits(20);
  EXPECT_EQ(Variables::PlayerDamage, AfterHits(100.0f, 20));
  EXPECT_TRUE(Variables::GameStart);
}

TEST_F(EnemyHitsTest, OtherObjectsStrikingThePlayerChangeNothing) {
  EXPECT_FALSE(Throw("Metal")) << "it bounces off and stays";
  EXPECT_FALSE(Throw("Untagged"));
  EXPECT_EQ(Variables::PlayerDamage, 1.0f);
}

// The same hits as the gameplay screen and the lost path see them.
class EnemyHitsOnTheHudTest : public EnemyHitsTest {
 protected:
  // Built after the base fixture's constructor, so the player has already been running for 0.3 s
  // when the canvas appears.
  HudProbe hud;
};

TEST_F(EnemyHitsOnTheHudTest, EveryHitFlashesAndTheBarFollowsTheHealth) {
  Hits(1);
  EXPECT_TRUE(hud.hitFlash());
  // The flash is checked as soon as the hit lands, while the bar is given one more frame to take
  // the new health.
  Frames(1);
  EXPECT_FLOAT_EQ(hud.healthBar(), AfterHits(1.0f, 1));
  Hits(16);
  Frames(1);
  EXPECT_FALSE(hud.lowHealth()) << "17 hits leave 0.15";
  Hits(1);
  EXPECT_TRUE(hud.lowHealth()) << "the 18th hit goes below 0.1";
  Frames(1);
  EXPECT_FLOAT_EQ(hud.healthBar(), AfterHits(1.0f, 18));
  EXPECT_TRUE(hud.hudShown());
}

TEST_F(EnemyHitsOnTheHudTest, TheFatalHitHidesTheHudAndOffersTheContinueTwoSecondsLater) {
  Hits(19);
  ASSERT_TRUE(hud.lowHealth());
  Hits(1);
  EXPECT_FALSE(hud.hudShown());
  EXPECT_FALSE(hud.lowHealth());
  Frames(1);
  EXPECT_EQ(hud.healthBar(), 0.0f);
  // The defeat timer's second, then the lost path's own.
  Seconds(1.8);
  EXPECT_FALSE(hud.continueShown());
  Seconds(0.3);
  EXPECT_TRUE(hud.continueShown());

  Hits(1);
  // Three seconds outlast the roughly two seconds from defeat to panel, so a restarted defeat
  // would have had time to show its effect.
  Seconds(3.0);
  EXPECT_TRUE(hud.continueShown()) << "a later hit starts no second defeat, which would close it";
}

TEST_F(EnemyHitsOnTheHudTest, HitsThatLeaveOneOrMoreLeaveTheScreenAlone) {
  // Half full matches neither 1.12 nor 1.07, so any update of the bar would be noticed.
  hud.ui.HealthImg->setFillAmount(0.5f);
  Variables::PlayerDamage = 1.12f;
  Hits(1);
  Frames(2);
  EXPECT_EQ(Variables::PlayerDamage, AfterHits(1.12f, 1));
  EXPECT_EQ(hud.healthBar(), 0.5f);
  EXPECT_TRUE(hud.hitFlash()) << "the flash comes before the test";
  Variables::PlayerDamage = 1.0f;
  Hits(1);
  Frames(2);
  EXPECT_FLOAT_EQ(hud.healthBar(), AfterHits(1.0f, 1)) << "from full, the first hit shows";
}

class HitRumble : public EnemyHitsTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The trace callback captures this fixture, so it must be removed before the fixture goes away.
  ~HitRumble() override { engine::trace::Disable(); }
  // Each trace line is parsed as JSON and the duration is kept for vibrate events alone, in order
  // of arrival.
  void TraceRumbles() {
    engine::trace::Enable(
        [this](std::string_view line) {
          const auto event = nlohmann::json::parse(line);
          if (event["ev"] == "vibrate") rumbles.push_back(event["ms"]);
        },
        {});
  }
  std::vector<int> rumbles;
};

TEST_P(HitRumble, EachEnemyBulletRumblesOnceWhileTheOptionIsOn) {
  GameOptions::Set(GameOptions::kVibration, GetParam() ? 1 : 0);
  TraceRumbles();
  Hits(2);
  EXPECT_FALSE(Throw("Untagged")) << "a ball that is no enemy bullet is no hit";
  // Two equal entries are expected with the option on and an empty list with it off, so an extra
  // rumble from the untagged ball would fail too.
  const std::vector<int> expected(GetParam() ? 2 : 0, PlayerRumble::kHitMilliseconds);
  EXPECT_EQ(rumbles, expected);
}

INSTANTIATE_TEST_SUITE_P(Option, HitRumble, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& c) { return c.param ? "On" : "Off"; });

}  // namespace
}  // namespace playertest
