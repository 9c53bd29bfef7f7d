// Fifty AI soldiers patrolling and perceiving, beside bare DetourCrowd moving
// fifty agents along the same routes on the same mesh.
//
// RealLevel: the heaviest level of the real content (mode 0's last), loaded
// as in play with its player, and fifty soldiers with their own behaviour and
// radar spread over its patrol ground, each walking a route of its own. The
// soldiers' cost is the level's frame with them less the same level's frame
// without them (counter soldiers_us); the bare crowd walks the same routes,
// turning at each point at once instead of pausing there.
//
// DenseRingStress: all fifty on a ring on a bare floor, a dozen within each
// one's 12 m sight, with the patrol driven by the benchmark (the behaviour
// off): several hundred sight rays a frame, a stress case for the queries.
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "enemies/ai/AIData.h"
#include "enemies/ai/EnemyAI.h"
#include "enemies/ai/waypoint/WaypointIdentifier.h"
#include "engine/base/log_sink.h"
#include "engine/core/content/library.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_build.h"
#include "engine/navigation/navigation_system.h"
#include "engine/navigation/static_geometry.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/session.h"
#include "level/Variables.h"
#include "platform/game_object.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/store.h"
#include "platform/transform.h"
#include "support/temp_dir.h"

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

// A soldier laid out as in content: the root with AIData and the waypoints,
// the body with its behaviour, agent and hit capsule. Waking makes the sight
// cube and radar.
NavMeshAgent& Soldier(GameObject* player, Vector3 at, const std::vector<Vector3>& waypoints, bool behaviour) {
  GameObject& root = GameObject::Create("Enemy");
  root.SetActive(false);
  root.transform().setPosition(at);
  root.AddComponent<AIData>().player = player;
  for (Vector3 point : waypoints) {
    GameObject& waypoint = GameObject::Create("Waypoint");
    waypoint.transform().SetParent(&root.transform(), false);
    waypoint.transform().setPosition(point);
    waypoint.AddComponent<Brindo::Zelmar::Waypoint::WaypointIdentifier>();
  }
  GameObject& model = GameObject::Create("Model");
  model.transform().SetParent(&root.transform(), false);
  model.AddComponent<EnemyAI>().setEnabled(behaviour);
  CapsuleCollider& body = model.AddComponent<CapsuleCollider>();
  body.setCenter({0.0f, 0.9f, 0.0f});
  body.setHeight(1.8f);
  body.setRadius(0.3f);
  model.setTag("Enemy");
  NavMeshAgent& agent = model.AddComponent<NavMeshAgent>();
  root.SetActive(true);
  return agent;
}

void BM_DenseRingStress_SoldiersPatrolAndPerceive(benchmark::State& state) {
  Level level;
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < kSoldiers; ++i) agents.push_back(&Soldier(level.player, Level::Start(i), {}, false));
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kTurnAround == 0) {
      const bool out = frame % (2 * kTurnAround) == 1;
      for (int i = 0; i < kSoldiers; ++i) agents[i]->SetDestination(out ? Level::End(i) : Level::Start(i));
    }
    level.world.RunFrame(kFrame);
  }
}
BENCHMARK(BM_DenseRingStress_SoldiersPatrolAndPerceive)->Unit(benchmark::kMicrosecond);

// The agent as the engine's NavMeshAgent sets it up, at `speed`.
dtCrowdAgentParams CrowdParams(const engine::NavigationSettings& settings, float speed) {
  dtCrowdAgentParams params{};
  params.radius = settings.agent_radius;
  params.height = settings.agent_height;
  params.maxAcceleration = 8.0f;
  params.maxSpeed = speed;
  params.collisionQueryRange = params.radius * 12.0f;
  params.pathOptimizationRange = params.radius * 30.0f;
  params.separationWeight = 2.0f;
  params.updateFlags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  return params;
}

void BM_DenseRingStress_BareCrowd(benchmark::State& state) {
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
  const dtCrowdAgentParams params = CrowdParams(level.settings, 3.5f);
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
BENCHMARK(BM_DenseRingStress_BareCrowd)->Unit(benchmark::kMicrosecond);

// The heaviest level (mode 0's last) as in play, the player at its start.
class RealLevel {
 public:
  static constexpr int kRoutePoints = 4;  // where it starts, then three waypoints

  RealLevel() {
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    engine::RunOptions options;
    options.headless = true;
    options.data_dir = data_.path();
    options.content_dir = SALVO_SOURCE_DIR "/content";
    options.scene = "GamePlay";
    session_ = std::make_unique<engine::Session>(options, [](std::string_view) {});
    Prefs::SetInt("LevelSelection0", 4);
    session_->Start();
    Frames(2);
    Variables::GameStart = true;
    player = GameObject::Find("Player");
    PlanRoutes();
  }
  ~RealLevel() {
    session_.reset();
    engine::SetLogSink({});
  }

  void Frames(long count) {
    for (long i = 0; i < count; ++i) session_->Frame(kFrame);
  }
  double MeanFrameMicros(long count) {
    const auto start = std::chrono::steady_clock::now();
    Frames(count);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    return took.count() / static_cast<double>(count);
  }
  void AddSoldiers() {
    for (const std::vector<Vector3>& route : routes)
      Soldier(player, route.front(), std::vector<Vector3>(route.begin() + 1, route.end()), true);
  }

  GameObject* player = nullptr;
  std::vector<std::vector<Vector3>> routes;  // each soldier's points, on the mesh

 private:
  // Points drawn over the level's patrol ground, each moved onto the mesh.
  void PlanRoutes() {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> x(2.0f, 30.0f), z(4.0f, 30.0f);
    routes.resize(kSoldiers);
    for (std::vector<Vector3>& route : routes) {
      while (route.size() < kRoutePoints) {
        NavMeshHit hit;
        if (NavMesh::SamplePosition({x(random), 0.0f, z(random)}, hit, 1.0f)) route.push_back(hit.position);
      }
    }
  }

  testing_support::TempDir data_;
  std::unique_ptr<engine::Session> session_;
};

constexpr long kSettleFrames = 120;
constexpr long kLevelAloneFrames = 1200;

void BM_RealLevel_SoldiersPatrolAndPerceive(benchmark::State& state) {
  RealLevel level;
  level.Frames(kSettleFrames);
  const double alone = level.MeanFrameMicros(kLevelAloneFrames);
  level.AddSoldiers();
  level.Frames(kSettleFrames);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) level.Frames(1);
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  const double with = took.count() / static_cast<double>(state.iterations());
  state.counters["level_alone_us"] = alone;
  state.counters["soldiers_us"] = with - alone;
}
BENCHMARK(BM_RealLevel_SoldiersPatrolAndPerceive)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The same routes on the same mesh: each agent heads for its route's next
// point once within the soldiers' arrival distance of the last.
void BM_RealLevel_BareCrowd(benchmark::State& state) {
  RealLevel level;
  engine::NavigationSystem& navigation = engine::NavigationSystem::Get();
  const engine::NavigationSettings& settings = navigation.settings();
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(kSoldiers, settings.agent_radius, const_cast<dtNavMesh*>(navigation.mesh()));
  const float extents[3] = {2.0f, 2.0f, 2.0f};
  dtQueryFilter filter;
  dtCrowdAgentParams params = CrowdParams(settings, 1.8f);
  struct Walker {
    int id;
    std::size_t next;
    float goal[3];
  };
  std::vector<Walker> walkers;
  const auto head_for = [&](Walker& walker, const std::vector<Vector3>& route) {
    dtPolyRef ref = 0;
    crowd->getNavMeshQuery()->findNearestPoly(&route[walker.next].x, extents, &filter, &ref, walker.goal);
    crowd->requestMoveTarget(walker.id, ref, walker.goal);
    walker.next = (walker.next + 1) % route.size();
  };
  for (const std::vector<Vector3>& route : level.routes) {
    Walker walker{crowd->addAgent(&route.front().x, &params), 1, {}};
    head_for(walker, route);
    walkers.push_back(walker);
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      const float* at = crowd->getAgent(walkers[i].id)->npos;
      const float dx = at[0] - walkers[i].goal[0], dz = at[2] - walkers[i].goal[2];
      if (dx * dx + dz * dz < 1.0f) head_for(walkers[i], level.routes[i]);
    }
    crowd->update(static_cast<float>(kFrame), nullptr);
  }
  dtFreeCrowd(crowd);
}
BENCHMARK(BM_RealLevel_BareCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace
