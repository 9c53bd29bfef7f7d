// Collider shapes in the world: sizes under scale, bounds, nearest points;
// static colliders built once and re-placed when code moves them; colliders
// joining the body above them.
#include "physics_test_support.h"

namespace physicstest {
namespace {

// Checks collider shapes through their world bounds, nearest points, raycasts and attached bodies.
// The capsule cases feed a table of scale, rotation and axis into one parameterized test, which
// compares half-sizes. The other tests work on objects they build themselves, moving, scaling or
// reparenting them and then stepping the world. Where a change shows depends on the query: bounds
// and attachment are read straight after an edit, while raycasts see a moved collider only after a
// step or SyncTransforms.
struct BoundsCase {
  const char* name;
  Vector3 scale;
  Quaternion rotation;
  int direction;
  Vector3 extents;  // radius 0.5, height 2
};

class CapsuleBoundsTest : public PhysicsTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(CapsuleBoundsTest, ScaleWithTheirObject) {
  const BoundsCase& c = GetParam();
  GameObject& object = Object("Capsule", {1, 2, 3});
  object.transform().setLocalScale(c.scale);
  object.transform().setRotation(c.rotation);
  CapsuleCollider& capsule = Add<CapsuleCollider>(object);
  capsule.setDirection(c.direction);
  // Read with no step after the edits, so the bounds must come from the transform and settings as
  // they stand now.
  const Bounds b = capsule.bounds();
  EXPECT_EQ(b.center, (Vector3{1, 2, 3}));
  EXPECT_NEAR(b.extents.x, c.extents.x, 1e-5f);
  EXPECT_NEAR(b.extents.y, c.extents.y, 1e-5f);
  EXPECT_NEAR(b.extents.z, c.extents.z, 1e-5f);
}

// Wide shows the height giving way: the radius becomes 0.5 * 3 = 1.5, more than the half height of
// 1, so the capsule shrinks to a sphere of 1.5 on all axes. Tipped turns the upright capsule a
// quarter about z, which gives the same extents as AlongX.
INSTANTIATE_TEST_SUITE_P(
    Cases, CapsuleBoundsTest,
    ::testing::Values(BoundsCase{"Upright", {1, 1, 1}, Quaternion::identity(), 1, {0.5f, 1, 0.5f}},
                      BoundsCase{"Tall", {1, 2, 1}, Quaternion::identity(), 1, {0.5f, 2, 0.5f}},
                      // The radius takes the larger of the two scales across the axis.
                      BoundsCase{"Wide", {3, 1, 2}, Quaternion::identity(), 1, {1.5f, 1.5f, 1.5f}},
                      BoundsCase{"AlongX", {1, 1, 1}, Quaternion::identity(), 0, {1, 0.5f, 0.5f}},
                      BoundsCase{"Tipped", {1, 1, 1}, Quaternion::Euler(0, 0, 90), 1, {1, 0.5f, 0.5f}}),
    ByName());

TEST_F(PhysicsTest, BoxBoundsAndNearestPointsFollowTheirPlacement) {
  GameObject& object = Object("Box", {0, 1, 0});
  object.transform().setRotation(Quaternion::Euler(0, 45, 0));
  BoxCollider& box = Add<BoxCollider>(object);
  box.setCenter({0, 1, 0});
  box.setSize({2, 2, 2});
  const Bounds b = box.bounds();
  // The collider's own centre adds to the object's position: 1 + 1 = 2.
  EXPECT_EQ(b.center, (Vector3{0, 2, 0}));
  // Turned 45 degrees, the box of half size 1 points an edge along x, so it reaches its half
  // diagonal, about 1.414.
  EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(b.extents.y, 1.0f, 1e-5f);
  EXPECT_EQ(box.ClosestPoint({0, 2, 0}), (Vector3{0, 2, 0})) << "inside: the point itself";
  EXPECT_EQ(box.ClosestPoint({0, 10, 0}), (Vector3{0, 3, 0}));
  const Vector3 corner = box.ClosestPoint({10, 2, 0});
  EXPECT_NEAR(corner.x, std::sqrt(2.0f), 1e-5f);
}

TEST_F(PhysicsTest, StaticShapesAreBuiltOnceAndMovedOnlyWhenCodeMovesThem) {
  GameObject& shelf = StaticBox("Shelf", {0, 2, 0}, {4, 0.2f, 4});
  Steps(1);
  const engine::ColliderRecord* record = shelf.GetComponent<Collider>()->engineState().record;
  ASSERT_NE(record, nullptr);
  // Kept only to compare addresses: the same pointer later means the shape was not rebuilt.
  const btCollisionShape* built = record->shape.get();
  Steps(10);
  EXPECT_EQ(record->shape.get(), built);

  shelf.transform().setPosition({0, 5, 0});
  EXPECT_TRUE(Physics::Raycast({0, 3, 0}, Vector3::down())) << "until the next step it stays where it was";
  Steps(1);
  // With no floor in this test, a ray down from y = 3 can meet nothing but the shelf, which now
  // lies above its start.
  EXPECT_FALSE(Physics::Raycast({0, 3, 0}, Vector3::down()));
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down()));
  EXPECT_EQ(record->shape.get(), built) << "moved, not rebuilt";

  shelf.transform().setPosition({0, 0, 0});
  // Pushes the new position into the physics world without a step, so the ray below finds the
  // shelf at once.
  Physics::SyncTransforms();
  EXPECT_TRUE(Physics::Raycast({0, 3, 0}, Vector3::down()));
  shelf.transform().setLocalScale({2, 1, 1});
  Steps(1);
  EXPECT_NE(record->shape.get(), built) << "a new scale needs a new shape";
  EXPECT_NEAR(shelf.GetComponent<Collider>()->bounds().extents.x, 4.0f, 1e-5f);
}

TEST_F(PhysicsTest, MovingAStaticColliderAwayLetsWhatRestedOnItFall) {
  GameObject& shelf = StaticBox("Shelf", {0, 2, 0}, {2, 0.2f, 2});
  GameObject& ball = DynamicSphere("Ball", {0, 2.6f, 0}, 0.5f);
  Steps(40);
  shelf.transform().setPosition({10, 2, 0});
  Steps(20);
  // A ball still held by its old contact would stay near 2.6; twenty steps of free fall take it
  // about 0.8 m lower.
  EXPECT_LT(ball.transform().position().y, 2.0f);
}

TEST_F(PhysicsTest, CollidersJoinABodyAddedAboveThemAndLeaveItWhenDetached) {
  // A weapon of boxes on a hand: static until given a body, as a dropped gun is.
  GameObject& gun = Object("Gun", {0, 3, 0});
  GameObject& barrel = Object("Barrel");
  barrel.transform().SetParent(&gun.transform(), false);
  barrel.transform().setLocalPosition({0, 0, 0.5f});
  Add<BoxCollider>(barrel).setSize({0.1f, 0.1f, 1.0f});
  GameObject& grip = Object("Grip");
  grip.transform().SetParent(&gun.transform(), false);
  Add<BoxCollider>(grip).setSize({0.1f, 0.3f, 0.1f});
  Steps(5);
  EXPECT_EQ(gun.transform().position(), (Vector3{0, 3, 0}));
  EXPECT_EQ(barrel.GetComponent<Collider>()->attachedRigidbody(), nullptr);

  Rigidbody& body = Add<Rigidbody>(gun);
  // Attachment is already updated here, before a step has run with the new body.
  EXPECT_EQ(barrel.GetComponent<Collider>()->attachedRigidbody(), &body);
  Steps(10);
  const float falling = gun.transform().position().y;
  EXPECT_LT(falling, 3.0f);

  barrel.transform().SetParent(nullptr);
  Steps(10);
  EXPECT_EQ(barrel.GetComponent<Collider>()->attachedRigidbody(), nullptr);
  // The gun still falls after losing the barrel, as the grip remains on its body.
  EXPECT_LT(gun.transform().position().y, falling);
  // Taken after the detached barrel has had ten steps, so the comparison below covers only its
  // time as a static collider.
  const float left_at = barrel.transform().position().y;
  Steps(10);
  EXPECT_EQ(barrel.transform().position().y, left_at) << "detached, it stays as a static collider";
}

}  // namespace
}  // namespace physicstest
