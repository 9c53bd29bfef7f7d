// Forces wait for the next step and change velocity by the engine's units;
// explosions push by distance from the nearest point of a body's colliders.
#include <cmath>

#include "physics_test_support.h"

namespace physicstest {
namespace {

// One row per force mode, giving the change of x velocity in metres per second that a single push
// must cause.
struct ForceCase {
  const char* name;
  ForceMode mode;
  float expected_dv;  // for a push of 3 on a 2 kg body
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAtTheNextStepOnce) {
  // Gravity is off, so the push is the only thing that can change the velocity.
  GameObject& ball = DynamicSphere("Ball", {0, 5, 0}, 0.5f, false);
  Rigidbody& body = *ball.GetComponent<Rigidbody>();
  // At 2 kg the modes that divide by mass give other results than those that ignore it; at 1 kg
  // Force would equal Acceleration, and Impulse would equal VelocityChange.
  body.setMass(2.0f);
  Steps(1);

  body.AddForce({3.0f, 0.0f, 0.0f}, GetParam().mode);
  EXPECT_EQ(body.velocity(), Vector3::zero()) << "not before the step";
  Steps(1);
  EXPECT_FLOAT_EQ(body.velocity().x, GetParam().expected_dv);
  // A push left in place would show here: the Impulse row would climb from 1.5 to 4.5.
  Steps(2);
  EXPECT_FLOAT_EQ(body.velocity().x, GetParam().expected_dv) << "applied once";
}

// Force and Acceleration scale by the 0.02 s step, Force and Impulse divide by the 2 kg: 0.03,
// 0.06, 1.5 and 3.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 3.0f * 0.02f / 2.0f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 3.0f * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 3.0f / 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 3.0f}),
                         ByName());

TEST_F(PhysicsTest, ForcesAddUpWithinAStepAndSkipKinematicBodies) {
  Rigidbody& free = *DynamicSphere("Free", {0, 5, 0}, 0.5f, false).GetComponent<Rigidbody>();
  Rigidbody& held = *DynamicSphere("Held", {5, 5, 0}, 0.5f, false).GetComponent<Rigidbody>();
  held.setIsKinematic(true);
  Steps(1);
  for (Rigidbody* body : {&free, &held}) {
    body->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    // The builder's spheres weigh 1 kg, so an impulse of 2 adds 2 m/s along z beside the 1 m/s
    // along x, whatever the mode of each push.
    body->AddForce({0, 0, 2}, ForceMode::Impulse);
  }
  Steps(1);
  EXPECT_EQ(free.velocity(), (Vector3{1, 0, 2}));
  EXPECT_EQ(held.velocity(), Vector3::zero());
  EXPECT_EQ(held.transform().position(), (Vector3{5, 5, 0}));
}

TEST_F(PhysicsTest, RelativeForcesTurnWithTheBody) {
  Rigidbody& body = *DynamicSphere("Ball", {0, 5, 0}, 0.5f, false).GetComponent<Rigidbody>();
  body.transform().setRotation(Quaternion::Euler(0, 90, 0));
  Steps(1);
  body.AddRelativeForce(Vector3::forward(), ForceMode::VelocityChange);
  Steps(1);
  EXPECT_EQ(body.velocity(), Vector3::right()) << "+90 about Y turns forward into right";
}

TEST_F(PhysicsTest, GravityAcceleratesOnlyBodiesThatUseIt) {
  Rigidbody& falling = *DynamicSphere("Falling", {0, 10, 0}, 0.5f, true).GetComponent<Rigidbody>();
  Rigidbody& floating = *DynamicSphere("Floating", {5, 10, 0}, 0.5f, false).GetComponent<Rigidbody>();
  Steps(10);
  // Ten steps of 0.02 s give -1.962 m/s; the tolerance takes up the rounding of summing step by
  // step.
  EXPECT_NEAR(falling.velocity().y, -9.81f * 10 * kStep, 1e-4f);
  EXPECT_EQ(floating.velocity(), Vector3::zero());
}

// A 0.5 m ball centred at (3, 0, 0): its nearest point to the origin is 2.5 m away.
struct ExplosionCase {
  const char* name;
  Vector3 explosion;
  float radius;
  float upwards;
  Vector3 expected_dv;  // force 100 as an impulse on 1 kg
};

class ExplosionTest : public PhysicsTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionTest, PushesFromTheNearestPoint) {
  const ExplosionCase& c = GetParam();
  Rigidbody& body = *DynamicSphere("Ball", {3, 0, 0}, 0.5f, false).GetComponent<Rigidbody>();
  Steps(1);
  body.AddExplosionForce(100.0f, c.explosion, c.radius, c.upwards, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(body.velocity().x, c.expected_dv.x, 1e-4f);
  EXPECT_NEAR(body.velocity().y, c.expected_dv.y, 1e-4f);
  EXPECT_NEAR(body.velocity().z, c.expected_dv.z, 1e-4f);
}

// Strength 50 split evenly between x and y, about 35.36 on each.
const float kHalf = 50.0f * std::sqrt(0.5f);

// Strength falls linearly, 100 * (1 - distance / radius): 2.5 m of 5 leaves 50, 4 m of 5 leaves
// 20, and a radius of 0 turns the falloff off. The upward modifier lowers the point the push comes
// from but not the distance used for strength: from (0, -2.5, 0) to (2.5, 0, 0) is 45 degrees up,
// still at 50. Inside the ball the distance is 0, so the full 100 acts from 1 m below the centre,
// straight up.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExplosionTest,
    ::testing::Values(ExplosionCase{"HalfWayFallsToHalf", {0, 0, 0}, 5.0f, 0.0f, {50, 0, 0}},
                      ExplosionCase{"NearTheEdgeFallsFurther", {-1.5f, 0, 0}, 5.0f, 0.0f, {20, 0, 0}},
                      ExplosionCase{"BeyondTheRadiusNothing", {0, 0, 0}, 2.0f, 0.0f, {0, 0, 0}},
                      ExplosionCase{"ZeroRadiusFullForce", {0, 0, 0}, 0.0f, 0.0f, {100, 0, 0}},
                      ExplosionCase{"UpwardModifierTiltsUp", {0, 0, 0}, 5.0f, 2.5f, {kHalf, kHalf, 0}},
                      ExplosionCase{"InsideUsesTheCentreOfMass", {3, 0, 0}, 5.0f, 1.0f, {0, 100, 0}}),
    ByName());

TEST_F(PhysicsTest, ExplosionsLeaveKinematicAndInactiveBodiesAlone) {
  GameObject& held = DynamicSphere("Held", {3, 0, 0}, 0.5f, false);
  GameObject& away = DynamicSphere("Away", {-3, 0, 0}, 0.5f, false);
  held.GetComponent<Rigidbody>()->setIsKinematic(true);
  Steps(1);
  // Inactive only while the explosion goes off; it is switched on again before the steps, so a
  // push stored for later would show in its velocity.
  away.SetActive(false);
  for (GameObject* o : {&held, &away}) o->GetComponent<Rigidbody>()->AddExplosionForce(100, {0, 0, 0}, 10);
  away.SetActive(true);
  Steps(2);
  EXPECT_EQ(held.GetComponent<Rigidbody>()->velocity(), Vector3::zero());
  EXPECT_EQ(away.GetComponent<Rigidbody>()->velocity(), Vector3::zero());
  EXPECT_EQ(held.transform().position(), (Vector3{3, 0, 0}));
}

}  // namespace
}  // namespace physicstest
