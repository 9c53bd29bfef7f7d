// Fifty AI soldiers patrolling and perceiving, beside bare DetourCrowd moving
// fifty agents along the same routes on the same mesh.
//
// RealLevel: the heaviest level of the real content (mode 0's last, its own
// soldiers included), loaded as in play with its player, and fifty soldiers
// more spread over its patrol ground, each walking a route of its own with
// its behaviour and radar running. /0 builds each of only its behaviour,
// radar, agent and a hit capsule (navigation and perception); /1 is the
// content's soldier (its animator, rifle, hit colliders and shots as well).
// Their cost is the level's frame with them less the same level's frame
// without them (counter soldiers_us). The bare crowd walks the same routes,
// turning at each point at once instead of pausing there.
//
// DenseRingStress: all fifty on a ring on a bare floor, a dozen within each
// one's 12 m sight, the patrol driven by the benchmark (the behaviour off):
// several hundred sight rays a frame, a stress case for the queries.
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "enemies/ai/AIData.h"
#include "enemies/ai/EnemyAI.h"
#include "enemies/ai/waypoint/WaypointIdentifier.h"
#include "engine/core/content/library.h"
#include "level/Variables.h"
#include "platform/template.h"

#include "bench_scenes.h"

namespace {

using Brindo::Zelmar::Enemy::AIData;
using Brindo::Zelmar::Enemy::EnemyAI;

constexpr int kSoldiers = bench::kRingAgents;
constexpr double kFrame = bench::LevelSession::kFrameSeconds;

// The content's types and templates, for as long as the floor stands.
struct ContentInstalled {
  ContentInstalled() {
    engine::InstallContent(std::make_unique<engine::ContentLibrary>(SALVO_SOURCE_DIR "/content"));
  }
  ~ContentInstalled() { engine::InstallContent(nullptr); }
};

// The floor with its blocks, the player standing in the middle.
class RingLevel : ContentInstalled, public bench::BlockFloor {
 public:
  RingLevel() {
    player = &GameObject::Create("Player");
    player->setTag("Player");
    player->transform().setPosition({0.0f, 1.0f, 0.0f});
    player->AddComponent<CapsuleCollider>();
  }

  GameObject* player = nullptr;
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
  RingLevel level;
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < kSoldiers; ++i) agents.push_back(&Soldier(level.player, RingLevel::Start(i), {}, false));
  int frame = 0;
  for (auto _ : state) {
    if (RingLevel::TurnsAt(frame))
      for (int i = 0; i < kSoldiers; ++i) agents[i]->SetDestination(RingLevel::TargetAt(frame, i));
    ++frame;
    level.world.RunFrame(kFrame);
  }
}
BENCHMARK(BM_DenseRingStress_SoldiersPatrolAndPerceive)->Unit(benchmark::kMicrosecond);

void BM_DenseRingStress_BareCrowd(benchmark::State& state) {
  bench::BareRingWalk(state, 3.5f, static_cast<float>(kFrame));
}
BENCHMARK(BM_DenseRingStress_BareCrowd)->Unit(benchmark::kMicrosecond);

// The heaviest level (mode 0's last) as in play, the player at its start,
// and each soldier's route: where it starts, then three waypoints.
class RealLevel {
 public:
  static constexpr int kRoutePoints = 4;

  RealLevel() {
    Variables::GameStart = true;
    player = GameObject::Find("Player");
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

  void Frames(long count) { session.Frames(count); }
  double MeanFrameMicros(long count) {
    const auto start = std::chrono::steady_clock::now();
    Frames(count);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    return took.count() / static_cast<double>(count);
  }
  // Fifty soldiers at the routes' starts, their waypoints added before they
  // wake, all waking together: the content's soldier (animator, rifle, hit
  // colliders, shots) or one of only its behaviour, radar, agent and a hit
  // capsule.
  void AddSoldiers(bool from_content) {
    const Template* soldier = engine::Content().FindTemplate("enemies/AISoldier");
    GameObject& squad = GameObject::Create("Squad");
    squad.SetActive(false);
    for (const std::vector<Vector3>& route : routes) {
      const std::vector<Vector3> waypoints(route.begin() + 1, route.end());
      if (!from_content) {
        Soldier(player, route.front(), waypoints, true).transform().parent()->SetParent(&squad.transform(), true);
        continue;
      }
      GameObject& root = Instantiate(*soldier, route.front(), Quaternion::identity(), &squad.transform());
      for (Vector3 point : waypoints) {
        GameObject& waypoint = GameObject::Create("Waypoint");
        waypoint.transform().SetParent(&root.transform(), false);
        waypoint.transform().setPosition(point);
        waypoint.AddComponent<Brindo::Zelmar::Waypoint::WaypointIdentifier>();
      }
    }
    squad.SetActive(true);
    squad_ = &squad;
  }
  // Soldiers further than `metres` from where they started: walking, not stuck.
  int SoldiersMoved(float metres) const {
    int moved = 0;
    const Transform& squad = squad_->transform();
    for (int i = 0; i < squad.childCount(); ++i) {
      const Transform* model = squad.GetChild(i)->Find("Model");
      moved += model && Vector3::Distance(model->position(), routes[static_cast<std::size_t>(i)].front()) > metres;
    }
    return moved;
  }

  bench::LevelSession session{0, 4};
  GameObject* player = nullptr;
  std::vector<std::vector<Vector3>> routes;  // on the mesh, drawn over the level's patrol ground

 private:
  GameObject* squad_ = nullptr;
};

constexpr long kSettleFrames = 120;
constexpr long kLevelAloneFrames = 1200;

void BM_RealLevel_SoldiersPatrolAndPerceive(benchmark::State& state) {
  RealLevel level;
  level.Frames(kSettleFrames);
  const double alone = level.MeanFrameMicros(kLevelAloneFrames);
  const bool from_content = state.range(0) != 0;
  level.AddSoldiers(from_content);
  level.Frames(kSettleFrames);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) level.Frames(1);
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  const double with = took.count() / static_cast<double>(state.iterations());
  state.counters["level_alone_us"] = alone;
  state.counters["soldiers_us"] = with - alone;
  state.counters["soldiers_moved"] = level.SoldiersMoved(2.0f);
  state.SetLabel(from_content ? "the content's soldier" : "behaviour, radar, agent, hit capsule");
}
BENCHMARK(BM_RealLevel_SoldiersPatrolAndPerceive)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The same routes on the same mesh: each agent heads for its route's next
// point once within the soldiers' arrival distance of the last.
void BM_RealLevel_BareCrowd(benchmark::State& state) {
  RealLevel level;
  engine::NavigationSystem& navigation = engine::NavigationSystem::Get();
  bench::BareCrowd crowd(const_cast<dtNavMesh*>(navigation.mesh()), navigation.settings(), 1.8f);
  struct Walker {
    int id;
    std::size_t next;
    Vector3 goal;
  };
  std::vector<Walker> walkers;
  const auto head_for = [&](Walker& walker, const std::vector<Vector3>& route) {
    walker.goal = crowd.Head(walker.id, route[walker.next]);
    walker.next = (walker.next + 1) % route.size();
  };
  for (const std::vector<Vector3>& route : level.routes) {
    Walker walker{crowd.Add(route.front()), 1, {}};
    head_for(walker, route);
    walkers.push_back(walker);
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      const Vector3 off = crowd.PositionOf(walkers[i].id) - walkers[i].goal;
      if (off.x * off.x + off.z * off.z < 1.0f) head_for(walkers[i], level.routes[i]);
    }
    crowd.Update(static_cast<float>(kFrame));
  }
}
BENCHMARK(BM_RealLevel_BareCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace
