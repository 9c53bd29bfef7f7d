// Rays, sweeps and overlaps: what they report, what they skip, and buffers
// that are never overrun.
#include <array>

#include "engine/core/mesh_geometry.h"
#include "physics_test_support.h"

namespace physicstest {
namespace {

using ::testing::ElementsAre;

// Fixture for the physics queries. Each test lays out colliders whose faces fall on easily
// computed coordinates, casts or overlaps against them, and compares both the collider found and
// the distance.
class QueriesTest : public PhysicsTest {
 protected:
  // Dereferences the lookup without a null check, so the object must already carry a collider.
  // Hits are then compared by address, which tells apart colliders of equal shape.
  Collider& ColliderOf(GameObject& object) { return *object.GetComponent<Collider>(); }
};

TEST_F(QueriesTest, ARayStartingInsideAColliderReportsTheNextOne) {
  StaticBox("Inside", {0, 0, 0}, {2, 2, 2});
  GameObject& next = StaticBox("Next", {5, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right(), hit));
  EXPECT_EQ(hit.collider(), &ColliderOf(next));
  // The second box is 1 wide and centred on x = 5, so its near face is at 5 - 0.5 = 4.5. A
  // distance of 1 would mean the ray had reported the way out of the box it began in.
  EXPECT_NEAR(hit.distance(), 4.5f, 1e-4f);
  EXPECT_EQ(hit.point(), (Vector3{4.5f, 0, 0}));
  EXPECT_EQ(hit.normal(), Vector3::left());
  EXPECT_EQ(hit.transform(), &next.transform());
  EXPECT_EQ(hit.rigidbody(), nullptr);
}

// Whatever the shape and wherever inside it the ray starts, it sees past it:
// an eye inside the player's capsule looks down at the ground, not at itself.
TEST_F(QueriesTest, ARayStartingInsideAnyShapeSeesPastIt) {
  // Centred at y = -5 and 1 thick, the floor has its top at -4.5 and reaches 10 m each way, so the
  // slanted rays below still land on it.
  GameObject& floor = StaticBox("Floor", {0, -5, 0}, {20, 1, 20});
  GameObject& body = Object("Body");
  body.AddComponent<CapsuleCollider>().setHeight(1.8f);
  body.GetComponent<CapsuleCollider>()->setRadius(0.4f);
  GameObject& ball = Object("Ball", {0, 0, 6});
  ball.AddComponent<SphereCollider>().setRadius(0.5f);
  // Leans towards +Z by a quarter of its drop. From y = 0.65 it falls 5.15 m to the floor and
  // drifts about 1.29 m, which keeps it well short of the ball at z = 6.
  const Vector3 downward = Vector3{0, -1, 0.25f}.normalized();
  // The first four origins lie in the capsule, both in its rounded top and in its straight middle;
  // the last two lie in the ball, one of them off centre. Each should see only the floor.
  const struct {
    Vector3 origin;
    Vector3 direction;
  } cases[] = {{{0, 0.65f, 0}, Vector3::down()}, {{0, 0.65f, 0}, downward}, {{0.1f, 0.7f, 0.1f}, downward},
               {{0, -0.3f, 0}, Vector3::down()}, {{0, 0.1f, 6}, Vector3::down()}, {{0.2f, 0, 6.2f}, downward}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cases[i].origin, cases[i].direction, hit)) << "case " << i;
    EXPECT_EQ(hit.collider(), &ColliderOf(floor))
        << "case " << i << " saw " << hit.collider()->gameObject().name();
    // The list form must leave out the enclosing shape too, so the floor is its single entry.
    EXPECT_EQ(Physics::RaycastAll(cases[i].origin, cases[i].direction).size(), 1u) << "case " << i;
  }
  // Standing on a surface is not being inside it: a blast at a tank's feet finds the ground.
  RaycastHit ground;
  // The origin is exactly at the height of the floor's top, and far enough to the side to be clear
  // of the capsule and the ball.
  ASSERT_TRUE(Physics::Raycast({5, -4.5f, 5}, Vector3::down(), ground));
  EXPECT_EQ(ground.collider(), &ColliderOf(floor));
  EXPECT_NEAR(ground.distance(), 0.0f, 1e-4f);
}

TEST_F(QueriesTest, RaysReachAsFarAsAskedAndNoFurther) {
  // The box is 1 deep, so its near face is at 399.5: half a metre beyond the limited ray, but
  // within reach of the default range.
  StaticBox("Far", {0, 0, 400}, {1, 1, 1});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 399.0f));
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance(), 399.5f, 1e-4f);
  // A zero vector gives no direction to travel in, and the query answers with a miss.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero(), hit));
}

TEST_F(QueriesTest, LayerMasksAndTriggerRulesChooseWhatRaysSee) {
  // Three boxes stand in line at x = 2, 4 and 6, each with a different reason to be skipped. The
  // one reported therefore shows exactly which filters were applied.
  GameObject& ignored = StaticBox("IgnoreRaycast", {2, 0, 0}, {1, 1, 1});
  ignored.setLayer(Physics::kIgnoreRaycastLayer);
  GameObject& zone = StaticBox("Zone", {4, 0, 0}, {1, 1, 1});
  ColliderOf(zone).setIsTrigger(true);
  GameObject& wall = StaticBox("Wall", {6, 0, 0}, {1, 1, 1});
  wall.setLayer(5);
  RaycastHit hit;

  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right(), hit));
  EXPECT_EQ(hit.collider(), &ColliderOf(zone)) << "layer 2 is skipped, triggers are hit";
  // Asking for all layers brings back the box on the ignored layer, and being nearest it wins.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right(), hit, Physics::kInfinity, Physics::AllLayers));
  EXPECT_EQ(hit.collider(), &ColliderOf(ignored));
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right(), hit, Physics::kInfinity,
                               Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider(), &ColliderOf(wall));
  // The mask holds one bit per layer, so 1 << 5 admits layer 5 alone and both nearer boxes drop
  // out.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right(), hit, Physics::kInfinity, 1 << 5));
  EXPECT_EQ(hit.collider(), &ColliderOf(wall));

  // The global setting decides only for queries that leave the trigger rule at its default. The
  // last cast asks for Collide explicitly and so still finds the zone.
  Physics::setQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right(), hit));
  EXPECT_EQ(hit.collider(), &ColliderOf(wall));
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right(), hit, Physics::kInfinity,
                               Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider(), &ColliderOf(zone));
}

TEST_F(QueriesTest, RaycastAllGivesEachColliderOnceNearestFirst) {
  // A mesh wall of two triangles per face, crossed twice by the ray.
  engine::RegisterMeshGeometry("test/slab",
                               engine::MeshGeometry{{{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}},
                                                    {0, 1, 2, 0, 2, 3, 2, 1, 0, 3, 2, 0}});
  GameObject& slab = Object("Slab", {0, 0, 3});
  Add<MeshCollider>(slab).setMesh("test/slab");
  // Created farthest first, so the expected order can't come from the order of creation.
  StaticBox("Far", {0, 0, 8}, {1, 1, 1});
  StaticBox("Near", {0, 0, 1}, {0.5f, 0.5f, 0.5f});
  std::vector<std::string> names;
  std::vector<float> distances;
  // Casting at y = 0.2 keeps the ray off the diagonal shared by the slab's triangles. From z = -5
  // the faces are at 0.75, 3 and 7.5, giving 5.75, 8 and 12.5; the slab's opposite-facing
  // triangles add no second entry.
  for (const RaycastHit& hit : Physics::RaycastAll({0, 0.2f, -5}, Vector3::forward())) {
    names.push_back(hit.collider()->gameObject().name());
    distances.push_back(hit.distance());
  }
  EXPECT_THAT(names, ElementsAre("Near", "Slab", "Far"));
  EXPECT_THAT(distances, ElementsAre(::testing::FloatNear(5.75f, 1e-3f), ::testing::FloatNear(8.0f, 1e-3f),
                                     ::testing::FloatNear(12.5f, 1e-3f)));
}

TEST_F(QueriesTest, MeshCollidersAreSolidFromTheFrontOnly) {
  // A floor facing up: clockwise seen from above.
  engine::RegisterMeshGeometry(
      "test/floor",
      engine::MeshGeometry{{{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}}, {0, 1, 2, 0, 2, 3}});
  GameObject& floor = Object("MeshFloor");
  Add<MeshCollider>(floor).setMesh("test/floor");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 5, 1}, Vector3::down(), hit));
  EXPECT_EQ(hit.normal(), Vector3::up());
  // The same triangles met from below show their backs, and the ray passes through.
  EXPECT_FALSE(Physics::Raycast({1, -5, 1}, Vector3::up(), hit)) << "from behind";

  // Dropped right over the diagonal where the two triangles join. Once settled, its centre rests
  // one radius, 0.5, above the plane.
  GameObject& ball = DynamicSphere("Ball", {0, 2, 0}, 0.5f);
  Steps(100);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
}

TEST_F(QueriesTest, AMissingMeshIsReportedAndCollidesWithNothing) {
  GameObject& ghost = Object("Ghost");
  Add<MeshCollider>(ghost).setMesh("test/nowhere");
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down()));
  // ElementsAre accepts exactly one message, so the raycast must not report the missing geometry a
  // second time.
  EXPECT_THAT(
      logged(),
      ElementsAre("Mesh collider geometry 'test/nowhere' cannot be used: no mesh geometry of that name"));
}

TEST_F(QueriesTest, ASingleSphereCastSkipsWhatItStartsIn) {
  StaticBox("Around", {0, 0, 0}, {2, 2, 2});
  GameObject& wall = StaticBox("Wall", {5, 0, 0}, {1, 4, 4});
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vector3::right(), hit));
  EXPECT_EQ(hit.collider(), &ColliderOf(wall));
  // The distance is how far the sphere's centre travels: the wall's face is at 4.5 and the sphere
  // leads by its radius, so 4.5 - 0.5 = 4. The contact point is on the face itself.
  EXPECT_NEAR(hit.distance(), 4.0f, 1e-3f);
  EXPECT_NEAR(hit.point().x, 4.5f, 1e-3f);
  EXPECT_EQ(hit.normal(), Vector3::left());
}

// Unlike the single cast, the buffered sweep includes what it starts in. Such a hit has no real
// contact, so it carries distance 0, a normal opposite to the sweep and a zero point.
TEST_F(QueriesTest, BufferedSweepsReportStartOverlapsAtZeroAgainstTheDirection) {
  GameObject& around = StaticBox("Around", {0, 0, 0}, {2, 2, 2});
  GameObject& wall = StaticBox("Wall", {5, 0, 0}, {1, 4, 4});
  std::array<RaycastHit, 8> hits;
  const int count = Physics::SphereCastNonAlloc({0, 0, 0}, 0.5f, Vector3::right(), hits, 10.0f);
  ASSERT_EQ(count, 2);
  // The test doesn't depend on the order of the buffer: it picks the two hits out by collider
  // before checking them.
  const RaycastHit& first = hits[0].collider() == &ColliderOf(around) ? hits[0] : hits[1];
  const RaycastHit& second = hits[0].collider() == &ColliderOf(around) ? hits[1] : hits[0];
  EXPECT_EQ(first.distance(), 0.0f);
  EXPECT_EQ(first.normal(), Vector3::left());
  EXPECT_EQ(first.point(), Vector3::zero());
  EXPECT_EQ(second.collider(), &ColliderOf(wall));
  EXPECT_NEAR(second.distance(), 4.0f, 1e-3f);
  EXPECT_EQ(hits[2].collider(), nullptr) << "entries past the count stay as they were";
}

TEST_F(QueriesTest, BufferedSweepsFillAtMostTheBuffer) {
  // The posts stand at z = 2 to 11, all in the sphere's path and within the 20 m range, so only
  // the size of the buffer can lower the count.
  for (int i = 0; i < 10; ++i) StaticBox("Post" + std::to_string(i), {0, 0, 2.0f + i}, {0.3f, 0.3f, 0.3f});
  std::array<RaycastHit, 4> small;
  EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.2f, Vector3::forward(), small, 20.0f), 4);
  std::array<RaycastHit, 16> large;
  EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.2f, Vector3::forward(), large, 20.0f), 10);
  EXPECT_EQ(Physics::CapsuleCastNonAlloc({0, -0.5f, 0}, {0, 0.5f, 0}, 0.2f, Vector3::forward(), small, 20.0f),
            4);
  // An empty buffer is a valid argument and simply yields no hits.
  EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.2f, Vector3::forward(), std::span<RaycastHit>(), 20.0f),
            0);
}

TEST_F(QueriesTest, ACapsuleSweepFromARestingPoseMeetsTheFloorAtZero) {
  GameObject& floor = Floor();
  GameObject& player = Object("Player", {0, 1, 0});
  CapsuleCollider& capsule = Add<CapsuleCollider>(player);
  // With rotation frozen the capsule stays upright, so the vertical end points used in the sweep
  // still match its pose after the steps.
  Body(player).setConstraints(RigidbodyConstraints::FreezeRotation);
  Steps(50);
  // Read back after settling, because the resting height may differ slightly from where the player
  // was placed.
  const Vector3 c = capsule.bounds().center;
  std::array<RaycastHit, 8> hits;
  // The end points are the centres of the round caps: 0.5 above and below the middle, with radius
  // 0.5, they describe a capsule 2 high. It slides 0.02 m along the floor it is already touching,
  // which has to count as a contact at zero.
  const int count =
      Physics::CapsuleCastNonAlloc(c + Vector3{0, 0.5f, 0}, c - Vector3{0, 0.5f, 0}, 0.5f, Vector3::forward(),
                                   hits, 0.02f, Physics::AllLayers, QueryTriggerInteraction::Ignore);
  int floor_hits = 0;
  for (int i = 0; i < count; ++i) {
    // Other colliders, the player's own for one, may be in the buffer; only the floor's entry
    // matters, and it may appear just once.
    if (hits[static_cast<std::size_t>(i)].collider() != &ColliderOf(floor)) continue;
    ++floor_hits;
    EXPECT_NEAR(hits[static_cast<std::size_t>(i)].distance(), 0.0f, 1e-4f);
  }
  EXPECT_EQ(floor_hits, 1);
}

TEST_F(QueriesTest, OverlapSpheresListTouchingCollidersInCreationOrder) {
  // C is made before A, so a list sorted by name would fail. Both boxes have a face 0.9 from the
  // origin, inside the sphere of radius 1.
  GameObject& c = StaticBox("C", {0, 0, 1.4f}, {1, 1, 1});
  GameObject& a = StaticBox("A", {1.4f, 0, 0}, {1, 1, 1});
  StaticBox("Away", {5, 0, 0}, {1, 1, 1});
  GameObject& zone = StaticBox("Zone", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  ColliderOf(zone).setIsTrigger(true);
  GameObject& body = DynamicSphere("Body", {0, -1.4f, 0}, 0.5f, false);
  body.setLayer(3);

  std::vector<std::string> names;
  for (Collider* collider : Physics::OverlapSphere({0, 0, 0}, 1.0f))
    names.push_back(collider->gameObject().name());
  EXPECT_THAT(names, ElementsAre("C", "A", "Zone", "Body"));

  std::array<Collider*, 2> two{};
  // With room for two, the first two in creation order are kept.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, two), 2);
  EXPECT_EQ(two[0], &ColliderOf(c));
  EXPECT_EQ(two[1], &ColliderOf(a));
  std::array<Collider*, 8> some{};
  // The mask removes layer 3, and so the body; Ignore removes the zone. C and A remain.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, some, ~(1 << 3), QueryTriggerInteraction::Ignore),
            2);
}

// Shapes deep inside a large sphere are found as surely as those grazing a
// small one, and a sphere just short of a shape does not reach it.
TEST_F(QueriesTest, OverlapSpheresFindDeepInsidersAndMissNearMisses) {
  GameObject& capsule = Object("Capsule", {1, 0, 0});
  capsule.AddComponent<CapsuleCollider>().setHeight(1.8f);
  GameObject& turned = StaticBox("Turned", {0, 0, 3}, {1, 1, 1});
  turned.transform().setEulerAngles({0, 45, 0});
  GameObject& ball = Object("Ball", {-3, 0, 0});
  ball.AddComponent<SphereCollider>().setRadius(0.5f);
  GameObject& rig = DynamicSphere("Rig", {0, 0, -3}, 0.25f, false);
  GameObject& arm = Object("Arm");
  // Parented without keeping its world position, the arm ends up at z = -3 - 2 = -5. Its box,
  // added afterwards, becomes a second collider of the rig's body.
  arm.transform().SetParent(&rig.transform(), false);
  arm.transform().setLocalPosition({0, 0, -2});
  arm.AddComponent<BoxCollider>();
  // No step runs in this test, so the turn and the arm's new place are passed on to physics here,
  // before the queries.
  Physics::SyncTransforms();

  auto names = [](Vector3 at, float radius) {
    std::vector<std::string> found;
    for (Collider* collider : Physics::OverlapSphere(at, radius)) found.push_back(collider->gameObject().name());
    return found;
  };
  EXPECT_THAT(names({0, 0, 0}, 20.0f), ElementsAre("Capsule", "Turned", "Ball", "Rig", "Arm"));
  // The turned box's edge comes to 2.31 m from the origin (0.707 m from its
  // centre, less Bullet's rounding of its edges).
  EXPECT_THAT(names({0, 0, 0}, 2.25f), ElementsAre("Capsule"));
  EXPECT_THAT(names({0, 0, 0}, 2.35f), ElementsAre("Capsule", "Turned"));
  EXPECT_THAT(names({-1.6f, 0, 0}, 0.95f), ElementsAre("Ball")) << "0.05 m into the ball";
  EXPECT_TRUE(names({-1.6f, 0, 0}, 0.85f).empty()) << "0.05 m short of it";
  // The sphere reaches z = -5.45, which is 0.05 m past the arm's far face at -5.5; the next radius
  // stops at -5.55. The rig's own sphere is far away in both cases.
  EXPECT_THAT(names({0, 0, -5.9f}, 0.45f), ElementsAre("Arm")) << "one collider of a body of two";
  EXPECT_TRUE(names({0, 0, -5.9f}, 0.35f).empty());
}

}  // namespace
}  // namespace physicstest
