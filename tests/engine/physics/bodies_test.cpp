// Kinematic and frozen bodies, compound bodies, and bodies leaving the world
// with their objects.
#include "physics_test_support.h"

namespace physicstest {
namespace {

TEST_F(PhysicsTest, AKinematicBodyMovedByCodePushesADynamicOneAndGoesExactlyWherePlaced) {
  Floor();
  GameObject& crate = DynamicBox("Crate", {0, 0.5f, 0}, Vector3::one());
  GameObject& pusher = DynamicBox("Pusher", {-2, 0.5f, 0}, Vector3::one());
  Rigidbody& pusher_body = *pusher.GetComponent<Rigidbody>();
  pusher_body.setIsKinematic(true);
  // The crate settles first, so the distance it is pushed is measured from where it rests.
  Steps(25);
  const float rest_x = crate.transform().position().x;

  // Sixty steps of 0.05 m take the pusher from x = -2 to 1. Its front face ends at 1.5, so the
  // crate, half a metre deep to its centre, must be near 2 or beyond; the check below allows 0.2 m
  // less.
  for (int step = 1; step <= 60; ++step) {
    pusher_body.MovePosition({-2.0f + 0.05f * step, 0.5f, 0});
    Steps(1);
  }
  EXPECT_EQ(pusher.transform().position(), (Vector3{1.0f, 0.5f, 0}));
  EXPECT_GT(crate.transform().position().x, rest_x + 1.8f);

  // Placing it through its transform pushes as well.
  for (int step = 1; step <= 30; ++step) {
    // Thirty more steps bring the pusher to x = 2.5 and its face to 3, which puts the crate's
    // centre at about 3.5 or further.
    pusher.transform().setPosition({1.0f + 0.05f * step, 0.5f, 0});
    Steps(1);
  }
  EXPECT_GT(crate.transform().position().x, 3.4f);
}

TEST_F(PhysicsTest, FrozenRotationKeepsABodyFromTurningWhateverHitsIt) {
  Floor();
  GameObject& frozen = DynamicBox("Frozen", {0, 0.5f, 0}, {1, 1, 1});
  GameObject& free = DynamicBox("Free", {5, 0.5f, 0}, {1, 1, 1});
  frozen.GetComponent<Rigidbody>()->setConstraints(RigidbodyConstraints::FreezeRotation);
  const Quaternion start = Quaternion::Euler(0, 30, 0);
  frozen.transform().setRotation(start);
  free.transform().setRotation(start);
  Steps(5);
  // Both boxes get the same twist and the same shove. The free one is the control: it must have
  // turned by the end, or the frozen one standing still would show nothing.
  for (GameObject* o : {&frozen, &free}) {
    Rigidbody& body = *o->GetComponent<Rigidbody>();
    body.AddTorque({0, 50, 0}, ForceMode::Impulse);
    body.AddForce({0, 2, 3}, ForceMode::VelocityChange);
  }
  Steps(40);
  EXPECT_TRUE(frozen.transform().rotation() == start);
  // The spin itself must be zero as well, not merely left out of the transform.
  EXPECT_EQ(frozen.GetComponent<Rigidbody>()->angularVelocity(), Vector3::zero());
  EXPECT_FALSE(free.transform().rotation() == start);
}

TEST_F(PhysicsTest, ChildCollidersMakeOneBodyAroundTheirCommonCentre) {
  Floor();
  GameObject& cart = Object("Cart", {0, 3, 0});
  for (float x : {-1.0f, 1.0f}) {
    GameObject& wheel = Object(x < 0 ? "Left" : "Right");
    // The children have colliders but no body of their own. With false the local pose is kept on
    // parenting, and the next line then sets it to 1 m either side of the cart.
    wheel.transform().SetParent(&cart.transform(), false);
    wheel.transform().setLocalPosition({x, 0, 0});
    Add<BoxCollider>(wheel).setSize({0.5f, 0.5f, 0.5f});
  }
  Rigidbody& body = Body(cart);
  Steps(1);
  // Two equal boxes at x = -1 and x = 1 balance at the cart's origin.
  EXPECT_EQ(body.centerOfMass(), Vector3::zero());
  // A child's collider must name the body on its parent, which was added after the colliders were
  // in place.
  EXPECT_EQ(cart.transform().Find("Left")->gameObject().GetComponent<Collider>()->attachedRigidbody(), &body);

  Steps(100);
  // Rests level on both boxes: their bottoms on the floor.
  EXPECT_NEAR(cart.transform().position().y, 0.25f, 0.02f);
  EXPECT_NEAR(cart.transform().eulerAngles().z, 0.0f, 0.5f);
}

TEST_F(PhysicsTest, ACollidersCentreShiftsTheCentreOfMass) {
  GameObject& lump = Object("Lump", {0, 5, 0});
  Add<SphereCollider>(lump).setCenter({0, 1, 0});
  Rigidbody& body = Body(lump, 1.0f, false);
  Steps(1);
  EXPECT_EQ(body.centerOfMass(), (Vector3{0, 1, 0}));
  // The object is at y = 5 and the centre 1 above it. The sum is checked after a step, so the body
  // must not have fallen in the meantime.
  EXPECT_EQ(body.worldCenterOfMass(), (Vector3{0, 6, 0}));
  // A centre set by hand replaces the one derived from the collider and shows at once, without
  // another step: 5 + 0.5 = 5.5.
  body.setCenterOfMass({0, 0.5f, 0});
  EXPECT_EQ(body.worldCenterOfMass(), (Vector3{0, 5.5f, 0}));
}

TEST_F(PhysicsTest, DeactivatingAnObjectTakesItsBodyOutOfTheWorldUntilItIsBack) {
  GameObject& ball = DynamicSphere("Ball", {0, 10, 0}, 0.5f);
  Steps(10);
  // Ten steps of falling give the ball a speed and a height to remember; the rays below are aimed
  // at that height.
  const Vector3 velocity = ball.GetComponent<Rigidbody>()->velocity();
  const Vector3 where = ball.transform().position();
  ASSERT_TRUE(Physics::Raycast({-5, where.y, 0}, Vector3::right()));

  ball.SetActive(false);
  // No step lies between the switch and the ray, so the body must leave the queries immediately,
  // and it must come back just as promptly further down.
  EXPECT_FALSE(Physics::Raycast({-5, where.y, 0}, Vector3::right()));
  Steps(10);
  EXPECT_EQ(ball.transform().position(), where);

  ball.SetActive(true);
  EXPECT_TRUE(Physics::Raycast({-5, where.y, 0}, Vector3::right()));
  // The speed survives the time spent inactive, so the ball goes on falling from where it left off
  // and does not start from rest.
  EXPECT_EQ(ball.GetComponent<Rigidbody>()->velocity(), velocity);
  Steps(1);
  EXPECT_LT(ball.transform().position().y, where.y);
}

TEST_F(PhysicsTest, ABodyOnADeactivatedStaticColliderFalls) {
  GameObject& shelf = StaticBox("Shelf", {0, 2, 0}, {2, 0.2f, 2});
  GameObject& ball = DynamicSphere("Ball", {0, 2.6f, 0}, 0.5f);
  // The shelf's top is at 2.1 and the ball's radius 0.5, so it rests where it was placed, at 2.6.
  Steps(50);
  const float resting = ball.transform().position().y;
  EXPECT_NEAR(resting, 2.6f, 0.02f);
  // A body at rest for this long may have been put to sleep. Taking its support away has to wake
  // it, or it would hang in the air.
  shelf.SetActive(false);
  Steps(20);
  EXPECT_LT(ball.transform().position().y, resting - 0.5f);
}

TEST_F(PhysicsTest, ADisabledColliderStopsCollidingAndEnabledAgainCollides) {
  Floor();
  GameObject& ball = DynamicSphere("Ball", {0, 0.5f, 0}, 0.5f);
  Steps(5);
  // Just the collider goes; the body stays in the simulation and gravity still pulls it, now with
  // nothing to stop it.
  ball.GetComponent<Collider>()->setEnabled(false);
  Steps(30);
  EXPECT_LT(ball.transform().position().y, -0.5f) << "falls through the floor";
  ball.transform().setPosition({0, 3, 0});
  // Moving the ball does not take away the speed gathered in the fall, so it is cleared to let the
  // ball drop from rest at y = 3.
  ball.GetComponent<Rigidbody>()->setVelocity(Vector3::zero());
  ball.GetComponent<Collider>()->setEnabled(true);
  Steps(100);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace physicstest
