// The first-person controller's two sweeps, on a capsule body standing on a
// floor beside a wall: the sphere swept down from its centre (ground) and the
// capsule swept a little along the motion (walls), with the controller's own
// numbers.
#include <array>

#include "physics_test_support.h"

namespace physicstest {
namespace {

constexpr float kGap = 0.005f;  // between the capsule's side and the wall

class ControllerSweepsTest : public PhysicsTest {
 protected:
  ControllerSweepsTest() {
    floor = &Floor();
    wall = &StaticBox("Wall", {1.0f + kGap, 1.5f, 0}, {1, 3, 4});
    player = &Object("Player", {0, 1, 0});
    capsule = &Add<CapsuleCollider>(*player);
    Body(*player, 1.0f).setConstraints(RigidbodyConstraints::FreezeRotation);
    Steps(50);
  }

  // Ground test: a sphere of e.x - 0.01 from the bounds centre, down e.y - radius / 2.
  int GroundSweep() {
    const Bounds b = capsule->bounds();
    const float radius = b.extents.x - 0.01f;
    return Physics::SphereCastNonAlloc(b.center, radius, Vector3::down(), hits, b.extents.y - radius * 0.5f,
                                       Physics::AllLayers, QueryTriggerInteraction::Ignore);
  }
  // Wall test: the capsule itself, along `direction` for 4% of its radius.
  int WallSweep(Vector3 direction) {
    const Vector3 c = capsule->bounds().center;
    const float r = capsule->radius(), half = capsule->height() * 0.5f - r;
    return Physics::CapsuleCastNonAlloc(c + Vector3{0, half, 0}, c - Vector3{0, half, 0}, r, direction, hits,
                                        r * 0.04f, Physics::AllLayers, QueryTriggerInteraction::Ignore);
  }
  const RaycastHit* HitOn(const GameObject& object, int count) const {
    for (int i = 0; i < count; ++i) {
      if (hits[static_cast<std::size_t>(i)].collider() == object.GetComponent<Collider>())
        return &hits[static_cast<std::size_t>(i)];
    }
    return nullptr;
  }
  bool AnyForeign(int count) const {
    for (int i = 0; i < count; ++i) {
      if (hits[static_cast<std::size_t>(i)].collider() &&
          hits[static_cast<std::size_t>(i)].collider() != capsule)
        return true;
    }
    return false;
  }
  void Lift(float height) {
    player->GetComponent<Rigidbody>()->setUseGravity(false);
    player->transform().setPosition({0, height, 0});
    player->GetComponent<Rigidbody>()->setVelocity(Vector3::zero());
    Steps(1);
  }

  GameObject* floor = nullptr;
  GameObject* wall = nullptr;
  GameObject* player = nullptr;
  CapsuleCollider* capsule = nullptr;
  std::array<RaycastHit, 8> hits;
};

TEST_F(ControllerSweepsTest, TheCapsuleRestsOnTheFloor) {
  EXPECT_NEAR(player->transform().position().y, 1.0f, 0.01f);
  const Bounds b = capsule->bounds();
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
  EXPECT_NEAR(b.extents.y, 1.0f, 1e-5f);
}

TEST_F(ControllerSweepsTest, TheGroundSweepFindsTheFloorBelowAndItselfAtTheStart) {
  const int count = GroundSweep();
  const RaycastHit* ground = HitOn(*floor, count);
  ASSERT_NE(ground, nullptr);
  // The 0.49 m sphere from the centre meets the floor after centre height - 0.49.
  EXPECT_NEAR(ground->distance(), capsule->bounds().center.y - 0.49f, 2e-3f);
  EXPECT_EQ(ground->normal(), Vector3::up());
  const RaycastHit* self = HitOn(*player, count);
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->distance(), 0.0f);
  EXPECT_EQ(HitOn(*wall, count), nullptr) << "the narrower sphere clears the wall";
  EXPECT_TRUE(AnyForeign(count));
}

TEST_F(ControllerSweepsTest, TheGroundSweepFindsNothingButItselfInTheAir) {
  Lift(2.5f);
  const int count = GroundSweep();
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(AnyForeign(count));
}

TEST_F(ControllerSweepsTest, TheWallSweepMeetsTheWallItMovesTowardAndTheFloorItStandsOn) {
  int count = WallSweep(Vector3::right());
  const RaycastHit* toward = HitOn(*wall, count);
  ASSERT_NE(toward, nullptr);
  EXPECT_NEAR(toward->distance(), kGap, 1e-3f);
  EXPECT_EQ(toward->normal(), Vector3::left());
  const RaycastHit* resting = HitOn(*floor, count);
  ASSERT_NE(resting, nullptr);
  EXPECT_NEAR(resting->distance(), 0.0f, 1e-4f);

  count = WallSweep(Vector3::left());
  EXPECT_EQ(HitOn(*wall, count), nullptr);
  EXPECT_NE(HitOn(*floor, count), nullptr);
}

TEST_F(ControllerSweepsTest, InTheAirTheWallSweepTellsOnlyOfTheWall) {
  Lift(2.0f);
  EXPECT_TRUE(AnyForeign(WallSweep(Vector3::right())));
  EXPECT_FALSE(AnyForeign(WallSweep(Vector3::left())));
  EXPECT_FALSE(AnyForeign(WallSweep(Vector3::zero()))) << "standing still touches nothing";
}

}  // namespace
}  // namespace physicstest
