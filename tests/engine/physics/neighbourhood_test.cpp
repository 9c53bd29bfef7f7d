// Queries answered from the colliders gathered around one place: the same
// answers as the world-wide queries to the bit, ties to the collider created
// first, a hierarchy the rays pass through, a world that changes after the
// gathering, and no allocation once warm.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "engine/core/mesh_geometry.h"
#include "physics_test_support.h"
#include "platform/physics_neighbourhood.h"

namespace physicstest {
namespace {

using ::testing::ElementsAreArray;

bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Where the rays start: a sentry at the origin of a small yard.
constexpr Vector3 kEye{0.0f, 1.0f, 0.0f};
constexpr float kReach = 15.0f;

class NeighbourhoodTest : public PhysicsTest {
 protected:
  // A yard of every kind of shape around the eye; the sentry's own rifle
  // (under "Sentry") sits right in front of it.
  NeighbourhoodTest() {
    StaticBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
    StaticBox("Wall", {0, 1, 6}, {4, 3, 0.2f});
    GameObject& ball = Object("Ball", {-5, 1, 5});
    Add<SphereCollider>(ball).setRadius(0.5f);
    GameObject& post = Object("Post", {5, 1, 5});
    Add<CapsuleCollider>(post).setHeight(2.0f);
    engine::RegisterMeshGeometry("test/panel", engine::MeshGeometry{{{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}},
                                                                     {0, 1, 2, 0, 2, 3, 2, 1, 0, 3, 2, 0}});
    GameObject& panel = Object("Panel", {0, 1, -6});
    Add<MeshCollider>(panel).setMesh("test/panel");
    // Two boxes whose near faces lie in one plane: a ray meets both at once.
    StaticBox("TwinA", {-9, 1, 0.5f}, {1, 1, 2});
    StaticBox("TwinB", {-9, 1, -0.5f}, {1, 1, 2});
    GameObject& cart = Object("Cart", {9, 1, 0});
    Add<BoxCollider>(cart);
    GameObject& load = Object("Load", {9, 2, 0});
    load.transform().SetParent(&cart.transform(), true);
    Add<SphereCollider>(load).setRadius(0.4f);
    Body(cart, 1.0f, false).setIsKinematic(true);
    GameObject& zone = StaticBox("Zone", {0, 1, -3}, {1, 1, 1});
    zone.GetComponent<Collider>()->setIsTrigger(true);
    GameObject& hidden = StaticBox("Hidden", {3, 1, -3}, {1, 1, 1});
    hidden.setLayer(Physics::kIgnoreRaycastLayer);
    StaticBox("Far", {10, 1, -30}, {2, 2, 2});
    sentry = &Object("Sentry", kEye);
    GameObject& rifle = StaticBox("Rifle", kEye + Vector3{0, 0, 0.5f}, {0.1f, 0.1f, 0.6f});
    rifle.transform().SetParent(&sentry->transform(), true);
    Steps(1);
  }

  // What the world-wide query says: RaycastAll's first hit past the sentry.
  static std::optional<RaycastHit> Expected(Vector3 origin, Vector3 direction, float distance,
                                            QueryTriggerInteraction triggers, const Transform& past) {
    for (const RaycastHit& hit :
         Physics::RaycastAll(origin, direction, distance, Physics::DefaultRaycastLayers, triggers)) {
      if (!hit.collider()->transform().IsChildOf(past)) return hit;
    }
    return std::nullopt;
  }

  // The neighbourhood's answer, checked against the world-wide one; the name
  // of what it struck, or "" for nothing.
  std::string Ray(Vector3 origin, Vector3 direction, float distance,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    RaycastHit hit;
    const bool struck = around.RaycastPast(origin, direction, sentry->transform(), hit, distance,
                                           Physics::DefaultRaycastLayers, triggers);
    const std::optional<RaycastHit> expected = Expected(origin, direction, distance, triggers, sentry->transform());
    EXPECT_EQ(struck, expected.has_value());
    if (!struck || !expected) return "";
    EXPECT_EQ(hit.collider(), expected->collider());
    EXPECT_TRUE(SameBits(hit.point(), expected->point()));
    EXPECT_TRUE(SameBits(hit.normal(), expected->normal()));
    EXPECT_EQ(hit.distance(), expected->distance());
    return hit.collider()->gameObject().name();
  }

  // The neighbourhood's sphere, checked against the world-wide one.
  std::vector<std::string> Sphere(Vector3 centre, float radius) {
    std::vector<Collider*> found;
    around.OverlapSphere(centre, radius, found);
    EXPECT_EQ(found, Physics::OverlapSphere(centre, radius));
    std::vector<std::string> names;
    for (const Collider* collider : found) names.push_back(collider->gameObject().name());
    return names;
  }

  PhysicsNeighbourhood around;
  GameObject* sentry = nullptr;
};

struct RayCase {
  std::string name;
  Vector3 origin;
  Vector3 direction;
  float distance;
  QueryTriggerInteraction triggers;
  std::string struck;  // "" for nothing
};

class NeighbourhoodRays : public NeighbourhoodTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(NeighbourhoodRays, StrikeWhatTheWorldWideRayStrikesFirstPastTheSentry) {
  around.Gather(kEye, kReach);
  const RayCase& c = GetParam();
  EXPECT_EQ(Ray(c.origin, c.direction, c.distance, c.triggers), c.struck);
}

const auto kUseGlobal = QueryTriggerInteraction::UseGlobal;
const auto kIgnore = QueryTriggerInteraction::Ignore;

INSTANTIATE_TEST_SUITE_P(
    Rays, NeighbourhoodRays,
    ::testing::Values(RayCase{"PastItsOwnRifleToTheWall", kEye, Vector3::forward(), 12.0f, kUseGlobal, "Wall"},
                      RayCase{"ShortOfTheWall", kEye, Vector3::forward(), 4.0f, kUseGlobal, ""},
                      RayCase{"ASphere", kEye, Vector3{-5, 0, 5}, 12.0f, kUseGlobal, "Ball"},
                      RayCase{"ACapsule", kEye, Vector3{5, 0, 5}, 12.0f, kUseGlobal, "Post"},
                      RayCase{"AMeshFromTheFront", kEye + Vector3{0, 0.2f, 0}, Vector3::back(), 12.0f, kIgnore,
                              "Panel"},
                      RayCase{"ATriggerWhenTriggersCount", kEye, Vector3::back(), 12.0f, kUseGlobal, "Zone"},
                      RayCase{"PastATriggerWhenTheyDoNot", kEye, Vector3::back(), 12.0f, kIgnore, "Panel"},
                      RayCase{"NotALayerRaysIgnore", kEye, Vector3{1, 0, -1}, 12.0f, kIgnore, ""},
                      RayCase{"TheFloor", kEye, Vector3{0, -1, 1}, 12.0f, kUseGlobal, "Floor"},
                      RayCase{"ABodysChildCollider", kEye + Vector3{0, 1, 0}, Vector3::right(), 12.0f, kUseGlobal,
                              "Load"},
                      RayCase{"ABodysOwnCollider", kEye, Vector3::right(), 12.0f, kUseGlobal, "Cart"},
                      // Both twins' faces at 8.5 m: the first created wins, as in RaycastAll.
                      RayCase{"ATieGoesToTheFirstCreated", kEye, Vector3::left(), 12.0f, kUseGlobal, "TwinA"},
                      RayCase{"OutsideTheReachGathersAgain", kEye, Vector3{10, 0, -31}, 40.0f, kUseGlobal, "Far"},
                      RayCase{"FromElsewhereGathersAgain", {10, 1, -20}, Vector3::back(), 40.0f, kUseGlobal, "Far"},
                      RayCase{"WithoutEnd", {10, 1, -20}, Vector3::back(), Physics::kInfinity, kUseGlobal, "Far"},
                      RayCase{"WithoutDirection", kEye, Vector3::zero(), 12.0f, kUseGlobal, ""},
                      RayCase{"StartingInsideTheWallSeesPastIt", {0, 1, 6}, Vector3::back(), 12.0f, kUseGlobal,
                              "Zone"}),
    ByName());

TEST_F(NeighbourhoodTest, SpheresListWhatTheWorldWideSphereListsInCreationOrder) {
  around.Gather(kEye, kReach);
  EXPECT_THAT(Sphere(kEye, 1.2f), ElementsAreArray({"Floor", "Rifle"}));
  EXPECT_THAT(Sphere(kEye, 5.95f), ElementsAreArray({"Floor", "Wall", "Zone", "Hidden", "Rifle"}));
  EXPECT_EQ(Sphere(kEye, 12.0f).size(), 12u) << "everything but the far box";
  EXPECT_EQ(Sphere(kEye, 40.0f).size(), 13u) << "beyond the reach: gathered again";
  EXPECT_TRUE(Sphere(kEye, -1.0f).empty());
}

// The wall keeps its own object; the load is one of the cart's two colliders.
TEST_F(NeighbourhoodTest, AKeptSphereListsOnlyWhatItKeeps) {
  around.Gather(kEye, kReach);
  std::vector<std::string> asked;
  const auto keep = [&](const Collider& collider) {
    asked.push_back(collider.gameObject().name());
    return asked.back() != "Wall" && asked.back() != "Load";
  };
  std::vector<Collider*> found;
  around.OverlapSphere(kEye, 12.0f, found, keep);
  std::vector<Collider*> expected = Physics::OverlapSphere(kEye, 12.0f);
  std::erase_if(expected, [](const Collider* c) { return c->gameObject().name() == "Wall" || c->gameObject().name() == "Load"; });
  EXPECT_EQ(found, expected);
  EXPECT_THAT(asked, ::testing::Not(::testing::Contains("Far"))) << "not asked about what lies beyond";
}

std::vector<std::string> NamesOf(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  for (const Collider* collider : colliders) names.push_back(collider->gameObject().name());
  return names;
}

struct VisitCase {
  std::string name;
  std::string stop_at;  // "" for never
  std::size_t visited;  // of the sphere's colliders, newest first
};

class NeighbourhoodNewestFirst : public NeighbourhoodTest, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(NeighbourhoodNewestFirst, VisitsTheSphereBackwardsAsFarAsAsked) {
  around.Gather(kEye, kReach);
  std::vector<std::string> newest_first = NamesOf(Physics::OverlapSphere(kEye, 12.0f));
  std::reverse(newest_first.begin(), newest_first.end());
  std::vector<std::string> visited;
  around.OverlapSphereNewestFirst(kEye, 12.0f, [&](Collider& collider) {
    visited.push_back(collider.gameObject().name());
    return visited.back() != GetParam().stop_at;
  });
  newest_first.resize(GetParam().visited);
  EXPECT_EQ(visited, newest_first);
}

// Newest first: Rifle, Hidden, Zone, Load, Cart, TwinB, TwinA, Panel, Post, Ball, Wall, Floor.
INSTANTIATE_TEST_SUITE_P(Visits, NeighbourhoodNewestFirst,
                         ::testing::Values(VisitCase{"TheNewestOnly", "Rifle", 1},
                                           VisitCase{"ToAColliderOfAnObjectOfTwo", "Load", 4},
                                           VisitCase{"PastAnObjectOfTwo", "TwinB", 6},
                                           VisitCase{"AllOfThem", "", 12}),
                         ByName());

// Nothing gathered, or gathered elsewhere: the world as it is, newest first.
TEST_F(NeighbourhoodTest, VisitsNewestFirstWithoutAGatheringAndSeesWhatJoinedSince) {
  const auto visits = [&](Vector3 centre) {
    std::vector<std::string> visited;
    around.OverlapSphereNewestFirst(centre, 12.0f, [&](Collider& collider) {
      visited.push_back(collider.gameObject().name());
      return true;
    });
    return visited;
  };
  const auto expected = [](Vector3 centre) {
    std::vector<std::string> names = NamesOf(Physics::OverlapSphere(centre, 12.0f));
    std::reverse(names.begin(), names.end());
    return names;
  };
  EXPECT_EQ(visits(kEye), expected(kEye));
  around.Gather({10, 1, -30}, 3.0f);
  GameObject& crate = GameObject::Create("Crate");
  crate.transform().setPosition(kEye + Vector3{0, 0, 3});
  crate.AddComponent<BoxCollider>();
  const std::vector<std::string> after = visits(kEye);
  EXPECT_EQ(after, expected(kEye));
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front(), "Crate");
}

struct ChangeCase {
  std::string name;
  std::function<void()> change;
  int frames_after;
  std::string struck;
};

class NeighbourhoodChanges : public NeighbourhoodTest, public ::testing::WithParamInterface<ChangeCase> {};

// Gathered, then the world changes before the ray: it sees the world as it is.
TEST_P(NeighbourhoodChanges, AnswerForTheWorldAsItIsNow) {
  around.Gather(kEye, kReach);
  ASSERT_EQ(Ray(kEye, Vector3::forward(), 12.0f), "Wall");
  GetParam().change();
  Frames(GetParam().frames_after);
  EXPECT_EQ(Ray(kEye, Vector3::forward(), 12.0f), GetParam().struck);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, NeighbourhoodChanges,
    ::testing::Values(ChangeCase{"AColliderAdded",
                                 [] {
                                   GameObject& crate = GameObject::Create("Crate");
                                   crate.transform().setPosition(kEye + Vector3{0, 0, 3});
                                   crate.AddComponent<BoxCollider>();
                                 },
                                 0, "Crate"},
                      ChangeCase{"TheWallDestroyed", [] { Object::DestroyNow(*GameObject::Find("Wall")); }, 0, ""},
                      ChangeCase{"TheWallSwitchedOff", [] { GameObject::Find("Wall")->SetActive(false); }, 0, ""},
                      ChangeCase{"TheWallMovedAsideAndSynced",
                                 [] {
                                   GameObject::Find("Wall")->transform().setPosition({20, 1, 6});
                                   Physics::SyncTransforms();
                                 },
                                 0, ""},
                      ChangeCase{"ABallMovedInAndSynced",
                                 [] {
                                   GameObject::Find("Ball")->transform().setPosition(kEye + Vector3{0, 0, 3});
                                   Physics::SyncTransforms();
                                 },
                                 0, "Ball"},
                      ChangeCase{"ABallMovedInAndTakenByAStep",
                                 [] { GameObject::Find("Ball")->transform().setPosition(kEye + Vector3{0, 0, 3}); }, 2,
                                 "Ball"}),
    ByName());

struct AimCase {
  std::string name;
  Vector3 axis;
  float half_angle;  // degrees
};

class NeighbourhoodAim : public NeighbourhoodTest, public ::testing::WithParamInterface<AimCase> {
 protected:
  // `degrees` off the aim's axis, turned `spin` radians about it.
  static Vector3 Off(const AimCase& aim, float degrees, float spin) {
    const Vector3 axis = aim.axis.normalized();
    const Vector3 side = Vector3::Cross(axis, std::abs(axis.y) < 0.9f ? Vector3::up() : Vector3::right()).normalized();
    const Vector3 other = Vector3::Cross(axis, side);
    const float a = degrees * Math::Deg2Rad;
    return axis * std::cos(a) + (side * std::cos(spin) + other * std::sin(spin)) * std::sin(a);
  }
};

// A fan of rays over the aimed cone, up to its edge and a little past it (let
// in), then well outside it and from elsewhere (answered in full): each gets
// the world-wide answer. A board whose centre is far outside the cone reaches
// into it: the rays there must still strike it.
TEST_P(NeighbourhoodAim, RaysInsideAndOutsideTheAimStrikeWhatTheWorldWideRayStrikes) {
  const AimCase& aim = GetParam();
  StaticBox("Board", {3, 1, 4}, {4, 2, 0.2f});
  around.Gather(kEye, kReach);
  around.Aim(kEye, aim.axis, aim.half_angle, 12.0f, sentry->transform());
  int struck = 0;
  for (float part : {0.0f, 0.3f, 0.7f, 0.95f, 1.0f, 1.004f}) {
    for (int spin = 0; spin < 24; ++spin) struck += !Ray(kEye, Off(aim, aim.half_angle * part, spin * 0.2618f), 12.0f).empty();
  }
  for (int spin = 0; spin < 24; ++spin) {
    struck += !Ray(kEye, Off(aim, aim.half_angle + 10.0f, spin * 0.2618f), 12.0f).empty();
    struck += !Ray(kEye, Off(aim, 180.0f - spin * 7.0f, spin * 0.2618f), 12.0f).empty();
    struck += !Ray(kEye + Vector3{0.5f, 0, 0}, Off(aim, aim.half_angle * 0.5f, spin * 0.2618f), 12.0f).empty();
    struck += !Ray(kEye, Off(aim, aim.half_angle * 0.5f, spin * 0.2618f), 11.0f).empty();
  }
  EXPECT_GT(struck, 100);
}

INSTANTIATE_TEST_SUITE_P(Aims, NeighbourhoodAim,
                         ::testing::Values(AimCase{"Ahead", Vector3::forward(), 45.0f},
                                           AimCase{"ANarrowConeOnTheBoardsEdge", {0.25f, 0, 1}, 3.0f},
                                           AimCase{"ALineOfSight", Vector3::forward(), 0.0f},
                                           AimCase{"SidewaysAndDown", {-1, -0.3f, 0.2f}, 30.0f},
                                           AimCase{"AlmostARightAngle", {0, 0, -1}, 88.5f},
                                           AimCase{"WiderThanItNarrows", Vector3::right(), 100.0f}),
                         ByName());

// Aimed elsewhere from the same place, with nothing gathered again between.
TEST_F(NeighbourhoodTest, AimingAgainAnswersForTheNewCone) {
  around.Gather(kEye, kReach);
  around.Aim(kEye, Vector3::left(), 10.0f, 12.0f, sentry->transform());
  ASSERT_EQ(Ray(kEye, Vector3::left(), 12.0f), "TwinA");
  around.Aim(kEye, Vector3::forward(), 10.0f, 12.0f, sentry->transform());
  EXPECT_EQ(Ray(kEye, Vector3::forward(), 12.0f), "Wall");
}

// What the aim left out as passed through counts for a ray past something else.
TEST_F(NeighbourhoodTest, AnAimedRayPastAnotherHierarchyStrikesWhatTheAimPassedThrough) {
  around.Gather(kEye, kReach);
  around.Aim(kEye, Vector3::forward(), 45.0f, 12.0f, sentry->transform());
  const Transform& floor = GameObject::Find("Floor")->transform();
  RaycastHit hit;
  ASSERT_TRUE(around.RaycastPast(kEye, Vector3::forward(), floor, hit, 12.0f));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Rifle");
  ASSERT_TRUE(around.RaycastPast(kEye, Vector3::forward(), sentry->transform(), hit, 12.0f));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Wall");
}

// Bullet's own contact test of a compound or a mesh allocates; the buffered
// world-wide sphere pays that too, and nothing is added to it.
TEST_F(NeighbourhoodTest, QueriesAllocateNoMoreThanTheBufferedWorldWideSphereOnceWarm) {
  AllocationCounter allocations;
  std::vector<Collider*> found;
  found.reserve(32);
  int struck = 0;
  const auto sentry_frame = [&] {
    around.Gather(kEye, kReach);
    around.OverlapSphere(kEye, 12.0f, found);
    for (Vector3 direction : {Vector3::forward(), Vector3::left(), Vector3::right(), Vector3{0, -1, 1}}) {
      RaycastHit hit;
      struck += around.RaycastPast(kEye, direction, sentry->transform(), hit, 12.0f) ? 1 : 0;
    }
    around.OverlapSphereNewestFirst(kEye, 15.0f, [](Collider&) { return true; });
  };
  std::array<Collider*, 32> buffer{};
  const auto world_wide = [&] {
    Physics::OverlapSphereNonAlloc(kEye, 12.0f, buffer);
    Physics::OverlapSphereNonAlloc(kEye, 15.0f, buffer);
  };
  sentry_frame();
  world_wide();
  EXPECT_LE(allocations.During(sentry_frame), allocations.During(world_wide));
  EXPECT_GT(struck, 0);
}

}  // namespace
}  // namespace physicstest
