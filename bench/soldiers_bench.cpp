// Fifty AI soldiers in one level: each walks its patrol on the navigation
// mesh and looks and listens for the player every frame (one frame of the
// world: physics, the radars' frame hooks, navigation), beside bare
// DetourCrowd moving fifty agents between the same points on the same mesh.
// The ring puts about a dozen soldiers within each one's 12 m sight, so each
// frame casts several hundred sight rays: the rays and the two sphere
// queries per soldier are most of the frame.
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "enemies/ai/AIData.h"
#include "enemies/ai/EnemyAI.h"
#include "engine/core/content/library.h"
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

using Brindo::Zelmar::Enemy::AIData;
using Brindo::Zelmar::Enemy::EnemyAI;

constexpr int kSoldiers = 50;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kTurnAround = 600;  // frames between the patrol's two ends

// A 40 x 40 m floor with 20 blocks, the player standing in the middle.
class Level {
 public:
  Level() {
    engine::InstallContent(std::make_unique<engine::ContentLibrary>(SALVO_SOURCE_DIR "/content"));
    engine::World::MakeCurrent(&world);
    engine::AttachNavigation(world, settings);
    Box({0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-15.0f, 15.0f);
    for (int i = 0; i < 20; ++i) Box({place(random), 1.0f, place(random)}, {2.0f, 2.0f, 2.0f});
    player = &GameObject::Create("Player");
    player->setTag("Player");
    player->transform().setPosition({0.0f, 1.0f, 0.0f});
    player->AddComponent<CapsuleCollider>();
  }
  ~Level() {
    world.Shutdown();
    engine::World::MakeCurrent(nullptr);
    engine::InstallContent(nullptr);
  }
  // The two ends of soldier i's patrol: opposite points of a ring round the blocks.
  static Vector3 Start(int i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kSoldiers;
    return {18.0f * std::cos(angle), 0.0f, 18.0f * std::sin(angle)};
  }
  static Vector3 End(int i) { return Start(i) * -1.0f; }

  engine::World world;
  engine::PhysicsWorld physics{world};
  engine::NavigationSettings settings;
  GameObject* player = nullptr;

 private:
  void Box(Vector3 center, Vector3 size) {
    GameObject& object = GameObject::Create("Box");
    object.transform().setPosition(center);
    object.AddComponent<BoxCollider>().setSize(size);
  }
};

// A soldier laid out as in content: the root with AIData, the body with its
// agent and hit capsule. The behaviour wakes (making the sight cube) but then
// stays off: the benchmark drives the patrol, so only walking and perceiving
// count.
NavMeshAgent& Soldier(Level& level, int i) {
  GameObject& root = GameObject::Create("Enemy");
  root.SetActive(false);
  root.transform().setPosition(Level::Start(i));
  root.AddComponent<AIData>().player = level.player;
  GameObject& model = GameObject::Create("Model");
  model.transform().SetParent(&root.transform(), false);
  model.AddComponent<EnemyAI>().setEnabled(false);
  CapsuleCollider& body = model.AddComponent<CapsuleCollider>();
  body.setCenter({0.0f, 0.9f, 0.0f});
  body.setHeight(1.8f);
  body.setRadius(0.3f);
  NavMeshAgent& agent = model.AddComponent<NavMeshAgent>();
  root.SetActive(true);  // the soldier's wake-up makes its sight cube and radar
  return agent;
}

void BM_FiftySoldiersPatrolAndPerceive(benchmark::State& state) {
  Level level;
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < kSoldiers; ++i) agents.push_back(&Soldier(level, i));
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kTurnAround == 0) {
      const bool out = frame % (2 * kTurnAround) == 1;
      for (int i = 0; i < kSoldiers; ++i) agents[i]->SetDestination(out ? Level::End(i) : Level::Start(i));
    }
    level.world.RunFrame(kFrame);
  }
}
BENCHMARK(BM_FiftySoldiersPatrolAndPerceive)->Unit(benchmark::kMicrosecond);

void BM_BareCrowdFiftySoldiers(benchmark::State& state) {
  Level level;
  engine::NavMeshPtr mesh = engine::BuildNavMesh(engine::CollectStaticGeometry(level.world), level.settings);
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(kSoldiers, level.settings.agent_radius, mesh.get());
  const float extents[3] = {8.0f, 8.0f, 8.0f};
  dtQueryFilter filter;
  const auto nearest = [&](Vector3 p, float* out) {
    dtPolyRef ref = 0;
    crowd->getNavMeshQuery()->findNearestPoly(&p.x, extents, &filter, &ref, out);
    return ref;
  };
  dtCrowdAgentParams params{};
  params.radius = level.settings.agent_radius;
  params.height = level.settings.agent_height;
  params.maxAcceleration = 8.0f;
  params.maxSpeed = 3.5f;
  params.collisionQueryRange = params.radius * 12.0f;
  params.pathOptimizationRange = params.radius * 30.0f;
  params.separationWeight = 2.0f;
  params.updateFlags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  std::vector<int> ids;
  for (int i = 0; i < kSoldiers; ++i) {
    float start[3];
    nearest(Level::Start(i), start);
    ids.push_back(crowd->addAgent(start, &params));
  }
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kTurnAround == 0) {
      const bool out = frame % (2 * kTurnAround) == 1;
      for (int i = 0; i < kSoldiers; ++i) {
        float goal[3];
        const dtPolyRef ref = nearest(out ? Level::End(i) : Level::Start(i), goal);
        crowd->requestMoveTarget(ids[static_cast<std::size_t>(i)], ref, goal);
      }
    }
    crowd->update(static_cast<float>(kFrame), nullptr);
  }
  dtFreeCrowd(crowd);
}
BENCHMARK(BM_BareCrowdFiftySoldiers)->Unit(benchmark::kMicrosecond);

}  // namespace
