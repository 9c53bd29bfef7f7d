// What the two blasts do around them: pushes, the ground effect, barrels set
// off in a chain, and the barrel's own replacement by its wreck.
#include <gmock/gmock.h>

#include "tank_world.h"

namespace tanktest {
namespace {

enum class Kind { Tank, Barrel };

// One run of each blast test. forceScale times 4000 is the force the push test expects, 400000 for
// the tank and 120000 for the barrel, and pushesLayer8 picks the outcome the ball on layer 8 must
// show.
struct BlastCase {
  const char* name;
  Kind kind;
  float forceScale;
  bool pushesLayer8;
};

class Blasts : public TankWorld, public ::testing::WithParamInterface<BlastCase> {
 protected:
  // Sets off one of the kind at `at`; returns once its blast has happened.
  void BlowUp(Vector3 at) {
    if (GetParam().kind == Kind::Tank) {
      tankscript& tank = Tank(at);
      // One hit of 100 empties the bar, and the wait ends on the black paint, so the blast's
      // effects can be checked once this returns.
      tank.EnemyBulletHit(100);
      RunUntil([&] { return tank.routineStarted && paint->color() == Color::black(); });
    } else {
      // The barrel destroys its own object in the blast, so the wait watches a handle, which turns
      // empty, instead of a reference.
      Handle<GameObject> barrel = &Barrel(at).gameObject();
      barrel->GetComponent<ExplosiveBarrelScript>()->explode = true;
      RunUntil([&] { return !barrel; });
    }
  }
};

// Falling off linearly from the nearest point of the ball to the centre:
// one fixed step of force on 100 kg.
float ExpectedSpeed(float force, float distance) {
  // The ball's surface is 0.5 m nearer than its centre: at 6 m nearest is 5.5, the factor is 1 -
  // 5.5 / 12.5 = 0.56, and the tank's 400000 gives 44.8 m/s, the barrel's 120000 gives 13.44 m/s.
  const float nearest = distance - 0.5f;
  return force * (1.0f - nearest / 12.5f) * 0.02f / 100.0f;
}

TEST_P(Blasts, PushBodiesWithTheirOwnForce) {
  Rigidbody& near = Ball({6.0f, 1.0f, 0.0f});
  Rigidbody& weapon = Ball({-6.0f, 1.0f, 0.0f}, 8);
  // Its surface is 13.5 m away, past the 12.5 m where the force reaches zero.
  Rigidbody& far = Ball({0.0f, 1.0f, 14.0f});
  BlowUp({0.0f, 1.0f, 0.0f});
  // A 0.02 s fixed step does not fall in each 1/60 s frame, so three frames make sure the push has
  // reached the velocities.
  Frames(3);
  const float expected = ExpectedSpeed(4000.0f * GetParam().forceScale, 6.0f);
  EXPECT_NEAR(near.velocity().x, expected, expected * 1e-3f);
  EXPECT_NEAR(near.velocity().y, 0.0f, 1e-3f);
  if (GetParam().pushesLayer8)
    EXPECT_NEAR(weapon.velocity().x, -expected, expected * 1e-3f);
  else
    EXPECT_EQ(weapon.velocity(), Vector3::zero());
  EXPECT_EQ(far.velocity(), Vector3::zero());
}

TEST_P(Blasts, MarkTheGroundBelowFacingUp) {
  Floor();
  BlowUp({3.0f, 10.0f, 4.0f});
  const auto explosions = Explosions();
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_EQ(explosions[0]->transform().position(), Vector3(3.0f, 0.0f, 4.0f));
  EXPECT_LT((explosions[0]->transform().forward() - Vector3::up()).magnitude(), 1e-3f);
}

TEST_P(Blasts, LeaveNoMarkOverADropDeeperThan50m) {
  Floor();
  BlowUp({3.0f, 50.5f, 4.0f});
  EXPECT_TRUE(Explosions().empty());
}

TEST_P(Blasts, SetOffBarrelsInReachOnly) {
  // The box is 0.72 m deep, so the near face is 11.64 m away here and 12.64 m away for the other
  // barrel, either side of the 12.5 m reach.
  ExplosiveBarrelScript& inReach = Barrel({0.0f, 1.0f, 12.0f});
  ExplosiveBarrelScript& outOfReach = Barrel({0.0f, 1.0f, -13.0f});
  BlowUp({0.0f, 1.0f, 0.0f});
  EXPECT_TRUE(inReach.explode);
  EXPECT_FALSE(outOfReach.explode);
}

INSTANTIATE_TEST_SUITE_P(Both, Blasts,
                         ::testing::Values(BlastCase{"Tank", Kind::Tank, 100.0f, true},
                                           BlastCase{"Barrel", Kind::Barrel, 30.0f, false}),
                         ByName());

TEST_F(TankWorld, ABarrelLeavesItsWreckInItsPlaceAndGoes) {
  Floor();
  ExplosiveBarrelScript& barrel = Barrel({2.0f, 0.6f, 3.0f});
  barrel.transform().setEulerAngles({0.0f, 40.0f, 0.0f});
  const Quaternion turned = barrel.transform().rotation();
  const Handle<GameObject> flame = barrel.Flame;
  const Handle<GameObject> object = &barrel.gameObject();
  barrel.explode = true;
  RunUntil([&] { return !object; });
  EXPECT_FALSE(flame);
  const auto wrecks = Wrecks();
  ASSERT_EQ(wrecks.size(), 1u) << "setting itself off again is harmless";
  EXPECT_EQ(wrecks[0]->transform().position(), Vector3(2.0f, 0.6f, 3.0f));
  EXPECT_EQ(wrecks[0]->transform().rotation(), turned);
  EXPECT_EQ(Explosions().size(), 1u);
}

TEST_F(TankWorld, BarrelsInReachGoOffOneAfterAnotherEachAfterItsOwnDelay) {
  Floor();
  struct Pair {
    Handle<GameObject> first, second;
    double firstGone = -1, secondGone = -1;
  };
  std::vector<Pair> pairs;
  for (int i = 0; i < 6; ++i) {
    const float x = 60.0f * static_cast<float>(i);
    // 5 m within a pair is in reach and the 55 m to the next pair is not, so the pairs go off
    // independently and give six samples of the delay.
    pairs.push_back({&Barrel({x, 0.6f, 0.0f}).gameObject(), &Barrel({x + 5.0f, 0.6f, 0.0f}).gameObject()});
  }
  for (Pair& p : pairs) p.first->GetComponent<ExplosiveBarrelScript>()->explode = true;
  RunUntil([&] {
    for (Pair& p : pairs) {
      if (!p.first && p.firstGone < 0) p.firstGone = Now();
      if (!p.second && p.secondGone < 0) p.secondGone = Now();
    }
    return std::all_of(pairs.begin(), pairs.end(), [](const Pair& p) { return p.secondGone >= 0; });
  });
  for (const Pair& p : pairs) {
    const double delay = p.secondGone - p.firstGone;
    // The first blast sets off the second barrel, whose drawn delay of 0.05 to 0.25 s plus one or
    // two frames gives 0.067 to 0.283 s.
    EXPECT_GE(delay, 0.05 + kFrame - 1e-6);
    EXPECT_LE(delay, 0.25 + 2 * kFrame + 1e-6);
  }
  EXPECT_EQ(Wrecks().size(), 12u);
}

}  // namespace
}  // namespace tanktest
