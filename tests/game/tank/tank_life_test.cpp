// The tank's life bar, its label and log line, the trigger it sets on itself
// and the blast that follows once: the wreck stays and can still be hit.
#include <gmock/gmock.h>

#include <algorithm>

#include "tank_world.h"

namespace tanktest {
namespace {

struct HitCase {
  const char* name;
  std::vector<float> hits;
  float fill;
  const char* label;
  bool destroyed;
};

class TankHits : public TankWorld, public ::testing::WithParamInterface<HitCase> {};

TEST_P(TankHits, LowerTheBarAndEmptyItOnlyAtZero) {
  tankscript& tank = Tank({0.0f, 1.0f, 0.0f});
  // The start runs in the first frame. The hits then come with no frame between them, so what is
  // checked below was set inside the calls.
  Frames(1);
  for (float hit : GetParam().hits) tank.EnemyBulletHit(hit);
  EXPECT_FLOAT_EQ(tank.fillerimg->fillAmount(), GetParam().fill);
  EXPECT_EQ(tank.lifetxt->text(), GetParam().label);
  EXPECT_EQ(tank.explode, GetParam().destroyed);
  EXPECT_EQ(tank.UIcanvas->gameObject().activeSelf(), !GetParam().destroyed);
}

INSTANTIATE_TEST_SUITE_P(
    Tank, TankHits,
    ::testing::Values(HitCase{"OneBulletLeavesThreeQuarters", {25}, 0.75f, "75%", false},
                      HitCase{"FourBulletsDestroy", {25, 25, 25, 25}, 0.0f, "0%", true},
                      HitCase{"OneGrenadeDestroys", {100}, 0.0f, "0%", true},
                      HitCase{"OverkillStopsAtZero", {60, 60}, 0.0f, "0%", true},
                      HitCase{"LabelTruncates", {0.5f}, 0.995f, "99%", false}),
    ByName());

TEST_F(TankWorld, EveryHitLogsTheNewFill) {
  tankscript& tank = Tank({0.0f, 1.0f, 0.0f});
  tank.EnemyBulletHit(25);
  tank.EnemyBulletHit(25);
  EXPECT_EQ(infos, (std::vector<std::string>{"0.75", "0.5"}));
}

TEST_F(TankWorld, StartsWhiteAndBlowsUpBlackAfterAShortDelay) {
  Floor();
  paint->setColor(Color::black());  // left over from an earlier level
  tankscript& tank = Tank({0.0f, 1.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(paint->color(), Color::white());

  tank.EnemyBulletHit(100);
  const double hit = Now();
  const double blast = RunUntil([&] { return paint->color() == Color::black(); });
  // The bounds come to 0.067 s and 0.283 s: the drawn delay plus one frame at the least and two at
  // the most.
  EXPECT_GE(blast - hit, 0.05 + kFrame - 1e-6);
  EXPECT_LE(blast - hit, 0.25 + 2 * kFrame + 1e-6);
  EXPECT_EQ(Explosions().size(), 1u);
  Seconds(1);
  EXPECT_EQ(GameObject::Find("Tank"), &tank.gameObject()) << "the wreck stays";
}

TEST_F(TankWorld, AWreckStillTakesHitsButNeverBlowsUpAgain) {
  Floor();
  tankscript& tank = Tank({0.0f, 1.0f, 0.0f});
  Rigidbody& ball = Ball({6.0f, 1.0f, 0.0f});
  // Setting the flag directly leaves the bar at 1, so it takes four hits of 25 after the blast to
  // empty it.
  tank.explode = true;  // set off with its bar full
  RunUntil([&] { return !Explosions().empty(); });
  Frames(3);
  // The ball has no gravity, so a change from this velocity would show that it was pushed again.
  const Vector3 pushed = ball.velocity();
  ASSERT_GT(pushed.magnitude(), 0.0f);

  tank.EnemyBulletHit(25);
  EXPECT_FLOAT_EQ(tank.fillerimg->fillAmount(), 0.75f);
  EXPECT_EQ(tank.lifetxt->text(), "75%");
  for (int i = 0; i < 3; ++i) tank.EnemyBulletHit(25);
  EXPECT_TRUE(tank.explode);
  EXPECT_FALSE(tank.UIcanvas->gameObject().activeSelf());
  // One second outlasts the longest delay, so a second blast would have shown by now.
  Seconds(1);
  EXPECT_EQ(Explosions().size(), 1u);
  EXPECT_EQ(ball.velocity(), pushed) << "pushed once";
}

TEST_F(TankWorld, DelayIsRedrawnEveryFrameWithinItsRange) {
  tankscript& tank = Tank({0.0f, 1.0f, 0.0f});
  std::vector<float> drawn;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    drawn.push_back(tank.randomTime);
  }
  for (float t : drawn) {
    EXPECT_GE(t, 0.05f);
    EXPECT_LE(t, 0.25f);
  }
  // unique drops only neighbouring equals, so the values are sorted first. More than 20 different
  // ones in 30 frames rule out a delay drawn once and kept.
  std::sort(drawn.begin(), drawn.end());
  EXPECT_GT(std::unique(drawn.begin(), drawn.end()) - drawn.begin(), 20);
}

}  // namespace
}  // namespace tanktest
