// The capsule mover: stops at walls and slides along them, climbs steps no
// higher than its step offset, and never falls by itself.
#include "physics_test_support.h"

namespace physicstest {
namespace {

// Drives a capsule controller over a floor and static boxes and checks where it ends up and which
// sides it reports touching. The constructor builds the floor and the walker; Walk then alternates
// one Move with one frame and Where reads the position back. Since Move is the sole source of
// motion here, expected positions follow from step length times frame count, less whatever an
// obstacle takes away.
class CharacterControllerTest : public PhysicsTest {
 protected:
  CharacterControllerTest() {
    Floor();
    walker = &Object("Walker", {0, 1.0f + 0.08f, 0});
    controller = &Add<CharacterController>(*walker);
  }

  // `frames` moves of `step` each, as a walker driven once a frame does.
  CollisionFlags Walk(Vector3 step, int frames) {
    // Holds the flags of the latest move alone, so a contact made and lost earlier in the walk is
    // not reported.
    CollisionFlags last = CollisionFlags::None;
    for (int i = 0; i < frames; ++i) {
      last = controller->Move(step);
      Frames(1);
    }
    return last;
  }
  Vector3 Where() const { return walker->transform().position(); }

  GameObject* walker = nullptr;
  CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, StandingOnTheFloorIsGrounded) {
  EXPECT_TRUE(HasAny(controller->Move(Vector3::zero()), CollisionFlags::Below));
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_EQ(Where(), (Vector3{0, 1.08f, 0}));
}

TEST_F(CharacterControllerTest, WalkingIntoAWallStopsAtItsSkin) {
  StaticBox("Wall", {0, 1.5f, 3.0f}, {4, 3, 1});  // face at z = 2.5
  const CollisionFlags flags = Walk({0, 0, 0.1f}, 40);
  EXPECT_TRUE(HasAny(flags, CollisionFlags::Sides));
  // Forty moves of 0.1 would reach z = 4, so the wall must have stopped it: face, less the
  // capsule's radius, less the skin.
  EXPECT_NEAR(Where().z, 2.5f - 0.5f - controller->skinWidth, 0.01f);
  EXPECT_NEAR(Where().y, 1.08f, 1e-3f);
}

TEST_F(CharacterControllerTest, WalkingAslantIntoAWallSlidesAlongIt) {
  StaticBox("Wall", {0, 1.5f, 3.0f}, {20, 3, 1});
  Walk({0.1f, 0, 0.1f}, 40);
  EXPECT_NEAR(Where().z, 2.5f - 0.5f - controller->skinWidth, 0.01f);
  EXPECT_GT(Where().x, 3.5f) << "the part along the wall is kept";
}

TEST_F(CharacterControllerTest, ClimbsAStepNoHigherThanItsStepOffset) {
  StaticBox("Step", {0, 0.1f, 4.0f}, {4, 0.2f, 4});  // 0.2 m high, from z = 2
  Walk({0, 0, 0.1f}, 40);
  // The full 4 m is covered, so the climb cost no forward motion.
  EXPECT_GT(Where().z, 3.9f);
  EXPECT_NEAR(Where().y, 1.08f + 0.2f, 0.01f);
  EXPECT_TRUE(controller->isGrounded());
}

TEST_F(CharacterControllerTest, AStepHigherThanItsStepOffsetIsAWall) {
  StaticBox("Ledge", {0, 0.25f, 4.0f}, {4, 0.5f, 4});  // 0.5 m > 0.3 m
  const CollisionFlags flags = Walk({0, 0, 0.1f}, 40);
  EXPECT_TRUE(HasAny(flags, CollisionFlags::Sides));
  EXPECT_LE(Where().z + controller->radius(), 2.0f + 1e-3f) << "no further than the ledge's face";
  EXPECT_NEAR(Where().y, 1.08f, 1e-3f);
}

TEST_F(CharacterControllerTest, WalkingOffALedgeKeepsItsHeight) {
  StaticBox("Platform", {0, 1.0f, 0}, {3, 2, 3});  // top at y = 2
  // 3.08 is the platform's top at 2 plus the usual standing height of 1.08.
  walker->transform().setPosition({0, 3.08f, 0});
  const CollisionFlags flags = Walk({0, 0, 0.1f}, 40);
  EXPECT_GT(Where().z, 3.5f);
  EXPECT_NEAR(Where().y, 3.08f, 1e-3f);
  // The platform ends at z = 1.5 and the walk at z = 4, so the last move has nothing under it.
  EXPECT_FALSE(HasAny(flags, CollisionFlags::Below));
}

TEST_F(CharacterControllerTest, BodiesMeetItAsAStaticCapsule) {
  GameObject& ball = DynamicSphere("Ball", {0, 3, 0}, 0.25f);
  Steps(60);
  // Sixty steps are time enough to reach the floor, so a height above 2 means the capsule held it.
  EXPECT_GT(ball.transform().position().y, 2.0f) << "resting on the capsule's top";
  EXPECT_TRUE(Physics::Raycast({-5, 1, 0}, Vector3::right()));
}

}  // namespace
}  // namespace physicstest
