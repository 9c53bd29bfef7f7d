// Navigation: a 40 x 40 m floor with 20 blocks. The mesh built from the
// scene's colliders, beside Recast on triangles already gathered; and 50
// agents walking between far corners for a frame, beside bare DetourCrowd
// moving 50 agents to the same points on the same mesh.
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_build.h"
#include "engine/navigation/navigation_system.h"
#include "engine/navigation/static_geometry.h"
#include "engine/physics/physics_world.h"
#include "platform/game_object.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/transform.h"

namespace {

constexpr int kAgents = 50;
constexpr float kFrame = 1.0f / 60.0f;

class Scene {
 public:
  Scene() {
    engine::World::MakeCurrent(&world);
    engine::AttachNavigation(world, settings);
    Box({0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-15.0f, 15.0f);
    for (int i = 0; i < 20; ++i) Box({place(random), 1.0f, place(random)}, {2.0f, 2.0f, 2.0f});
  }
  ~Scene() {
    world.Shutdown();
    engine::World::MakeCurrent(nullptr);
  }
  // Start and goal of agent i: opposite points of a ring round the blocks.
  static Vector3 Start(int i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kAgents;
    return {18.0f * std::cos(angle), 0.0f, 18.0f * std::sin(angle)};
  }
  static Vector3 Goal(int i) { return Start(i) * -1.0f; }

  engine::World world;
  engine::PhysicsWorld physics{world};
  engine::NavigationSettings settings;

 private:
  void Box(Vector3 center, Vector3 size) {
    GameObject& object = GameObject::Create("Box");
    object.transform().setPosition(center);
    object.AddComponent<BoxCollider>().setSize(size);
  }
};

void BM_NavMeshFromColliders(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    engine::NavMeshPtr mesh = engine::BuildNavMesh(engine::CollectStaticGeometry(scene.world), scene.settings);
    benchmark::DoNotOptimize(mesh.get());
  }
}
BENCHMARK(BM_NavMeshFromColliders)->Unit(benchmark::kMillisecond);

void BM_BareRecastSameTriangles(benchmark::State& state) {
  Scene scene;
  const engine::TriangleSoup soup = engine::CollectStaticGeometry(scene.world);
  for (auto _ : state) {
    engine::NavMeshPtr mesh = engine::BuildNavMesh(soup, scene.settings);
    benchmark::DoNotOptimize(mesh.get());
  }
}
BENCHMARK(BM_BareRecastSameTriangles)->Unit(benchmark::kMillisecond);

void BM_FiftyAgentsFrame(benchmark::State& state) {
  Scene scene;
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < kAgents; ++i) {
    GameObject& object = GameObject::Create("Agent");
    object.transform().setPosition(Scene::Start(i));
    agents.push_back(&object.AddComponent<NavMeshAgent>());
  }
  engine::NavigationSystem& navigation = engine::NavigationSystem::Get();
  int frame = 0;
  for (auto _ : state) {
    // Every ten seconds the agents turn round, so they keep walking.
    if (frame++ % 600 == 0)
      for (int i = 0; i < kAgents; ++i) agents[i]->SetDestination(frame % 1200 == 1 ? Scene::Goal(i) : Scene::Start(i));
    navigation.Update(kFrame);
  }
}
BENCHMARK(BM_FiftyAgentsFrame)->Unit(benchmark::kMicrosecond);

void BM_BareCrowdFiftyAgents(benchmark::State& state) {
  Scene scene;
  engine::NavMeshPtr mesh = engine::BuildNavMesh(engine::CollectStaticGeometry(scene.world), scene.settings);
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(kAgents, scene.settings.agent_radius, mesh.get());
  const float extents[3] = {8.0f, 8.0f, 8.0f};
  dtQueryFilter filter;
  std::vector<int> ids;
  const auto nearest = [&](Vector3 p, float* out) {
    dtPolyRef ref = 0;
    crowd->getNavMeshQuery()->findNearestPoly(&p.x, extents, &filter, &ref, out);
    return ref;
  };
  for (int i = 0; i < kAgents; ++i) {
    dtCrowdAgentParams params{};
    params.radius = scene.settings.agent_radius;
    params.height = scene.settings.agent_height;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    float start[3];
    nearest(Scene::Start(i), start);
    ids.push_back(crowd->addAgent(start, &params));
  }
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 600 == 0) {
      for (int i = 0; i < kAgents; ++i) {
        float goal[3];
        const dtPolyRef ref = nearest(frame % 1200 == 1 ? Scene::Goal(i) : Scene::Start(i), goal);
        crowd->requestMoveTarget(ids[static_cast<std::size_t>(i)], ref, goal);
      }
    }
    crowd->update(kFrame, nullptr);
  }
  dtFreeCrowd(crowd);
}
BENCHMARK(BM_BareCrowdFiftyAgents)->Unit(benchmark::kMicrosecond);

}  // namespace
