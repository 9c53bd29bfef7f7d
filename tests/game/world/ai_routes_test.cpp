// The AI soldiers of every level from the second on, on the gameplay scene's
// own navigation mesh: each start and waypoint lies on it, and a walker sent
// from the start along the patrol route (and from its last waypoint back to
// its first) arrives at every waypoint, so no leg is cut short by a wall.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/EnemyScripts.h"
#include "enemies/ai/EnemyAI.h"
#include "enemies/ai/waypoint/WaypointIdentifier.h"
#include "engine/math/math_printers.h"
#include "gameplay_session.h"
#include "platform/navigation.h"

namespace {
using world_testing::GameplaySession;

constexpr float kOnMesh = 0.3f;   // metres from a point to the mesh, horizontally
constexpr float kArrived = 0.5f;  // metres short of a waypoint a walk may end
constexpr double kLegSeconds = 20.0;

struct RouteRow {
  int mode;
  int level;
};

std::vector<RouteRow> AiLevels() {
  std::vector<RouteRow> rows;
  for (int mode = 0; mode < world_testing::kModes; ++mode)
    for (int level = 1; level < world_testing::kLevelsPerMode; ++level) rows.push_back({mode, level});
  return rows;
}

float Horizontal(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class AiRoutes : public ::testing::TestWithParam<RouteRow> {
 protected:
  GameObject& level() { return *GameplaySession::Levels(GetParam().mode)[static_cast<std::size_t>(GetParam().level)]; }

  // The waypoints under a soldier's root, in patrol order.
  static std::vector<Vector3> Route(const GameObject& root) {
    std::vector<Vector3> route;
    for (int i = 0; i < root.transform().childCount(); ++i) {
      const Transform* child = root.transform().GetChild(i);
      if (child->gameObject().GetComponent<Brindo::Zelmar::Waypoint::WaypointIdentifier>())
        route.push_back(child->position());
    }
    return route;
  }

  // Walks a fast agent from `from` toward `to`; where it ended up.
  Vector3 Walk(NavMeshAgent& walker, Vector3 from, Vector3 to) {
    EXPECT_TRUE(walker.Warp(from));
    EXPECT_TRUE(walker.SetDestination(to));
    session_.game().RunUntil(
        [&] { return !walker.pathPending() && walker.remainingDistance() <= 0.05f && walker.velocity().magnitude() < 0.1f; },
        kLegSeconds);
    return walker.transform().position();
  }

  GameplaySession session_{GetParam().mode, GetParam().level};
};

TEST_P(AiRoutes, EveryStartAndWaypointIsOnTheMeshAndEveryLegCanBeWalked) {
  struct Soldier {
    std::string path;
    Vector3 start;
    std::vector<Vector3> route;
  };
  std::vector<Soldier> soldiers;
  for (EnemyScripts* soldier : level().GetComponentsInChildren<EnemyScripts>(true)) {
    const GameObject& root = soldier->gameObject();
    ASSERT_TRUE(soldier->ChildObj && soldier->ChildObj->GetComponent<Brindo::Zelmar::Enemy::EnemyAI>())
        << root.path() << " is no AI soldier";
    soldiers.push_back({root.path(), root.transform().position(), Route(root)});
  }
  ASSERT_FALSE(soldiers.empty());
  // The mesh is the one built for this level; the soldiers (and the arrivals
  // the level would bring in) make way for the walker.
  for (EnemyScripts* soldier : level().GetComponentsInChildren<EnemyScripts>(true))
    Object::DestroyNow(soldier->gameObject());
  GameObject& probe = GameObject::Create("RouteWalker");
  NavMeshAgent& walker = probe.AddComponent<NavMeshAgent>();
  walker.speed = 12.0f;
  walker.acceleration = 60.0f;
  walker.angularSpeed = 720.0f;
  session_.game().RunFrames(1);

  int patrols = 0;
  for (const Soldier& soldier : soldiers) {
    SCOPED_TRACE(soldier.path);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(soldier.start, hit, 1.0f)) << "the start";
    EXPECT_LT(Horizontal(hit.position, soldier.start), kOnMesh) << "the start";
    const std::vector<Vector3>& route = soldier.route;
    if (route.empty()) continue;
    ++patrols;
    EXPECT_GE(route.size(), 2u);
    EXPECT_LE(route.size(), 4u);
    Vector3 from = soldier.start;
    for (std::size_t i = 0; i <= route.size(); ++i) {
      const Vector3 to = route[i % route.size()];
      SCOPED_TRACE("waypoint " + std::to_string(i % route.size() + 1));
      ASSERT_TRUE(NavMesh::SamplePosition(to, hit, 1.0f));
      EXPECT_LT(Horizontal(hit.position, to), kOnMesh);
      const Vector3 end = Walk(walker, from, to);
      EXPECT_LT(Horizontal(end, to), kArrived)
          << "the leg ends short of it, at " << testing::PrintToString(end) << " from " << testing::PrintToString(from);
      from = to;
    }
  }
  EXPECT_GT(patrols, 0) << "every level from the second has patrols";
}

INSTANTIATE_TEST_SUITE_P(EveryAiLevel, AiRoutes, ::testing::ValuesIn(AiLevels()),
                         [](const ::testing::TestParamInfo<RouteRow>& info) {
                           return "Mode" + std::to_string(info.param.mode) + "Level" +
                                  std::to_string(info.param.level + 1);
                         });

}  // namespace
