#pragma once
// What the navigation, soldier, level-frame and render benchmarks stand on:
// a 40 x 40 m floor with 20 blocks and a ring of points round them; one
// level of the real GamePlay scene loaded as a player reaches it (headless or
// in a window, the bot playing if asked); and bare DetourCrowd with the agent
// set up as the engine's NavMeshAgent sets it up.
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "app/ProgressKeys.h"
#include "bot_device.h"
#include "engine/base/log_sink.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_build.h"
#include "engine/navigation/navigation_system.h"
#include "engine/navigation/static_geometry.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/session.h"
#include "platform/game_object.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/store.h"
#include "platform/transform.h"
#include "support/temp_dir.h"

namespace bench {

constexpr int kRingAgents = 50;
constexpr int kTurnAround = 600;  // frames between a ring walk's two ends

class BlockFloor {
 public:
  BlockFloor() {
    engine::World::MakeCurrent(&world);
    engine::AttachNavigation(world, settings);
    Box({0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-15.0f, 15.0f);
    for (int i = 0; i < 20; ++i) Box({place(random), 1.0f, place(random)}, {2.0f, 2.0f, 2.0f});
  }
  ~BlockFloor() {
    world.Shutdown();
    engine::World::MakeCurrent(nullptr);
  }
  // The two ends of agent i's walk: opposite points of a ring round the blocks.
  static Vector3 Start(int i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kRingAgents;
    return {18.0f * std::cos(angle), 0.0f, 18.0f * std::sin(angle)};
  }
  static Vector3 Goal(int i) { return Start(i) * -1.0f; }
  // Where agent i heads at `frame` (counted from 0): every kTurnAround frames it turns round.
  static bool TurnsAt(int frame) { return frame % kTurnAround == 0; }
  static Vector3 TargetAt(int frame, int i) { return frame % (2 * kTurnAround) == 0 ? Goal(i) : Start(i); }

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

// Who plays a level session, and where it is drawn.
struct LevelPlay {
  // The program's bot plays, as with --bot, from the gun screen on: it takes
  // the gun there as a player does (a level entered straight gives it none).
  bool bot = false;
  bool windowed = false;  // drawn in a window, as a run without --headless
};

class LevelSession {
 public:
  static constexpr int kModes = 2, kLevels = 5;
  static constexpr double kFrameSeconds = 1.0 / 60;
  // Frames from the gun screen into the fifth level of either mode, the bot
  // playing, until the fight is on: the level is loaded at about 5 s, the
  // briefing taken at 19 s, the first hits land at 22 s; it is won at about 39 s.
  static constexpr long kFightBegunFrames = 23 * 60;

  LevelSession(int mode, int level, LevelPlay play = {}) {
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    engine::RunOptions options;
    options.headless = !play.windowed;
    options.data_dir = data_.path();
    options.scene = play.bot ? "GunSelection" : "GamePlay";
    options.bot = play.bot;
    options.bot_mode = mode;
    session_ = std::make_unique<engine::Session>(options, [](std::string_view) {}, BotIfAsked(options));
    Prefs::SetInt("ModeNumber", mode);
    Prefs::SetInt(ProgressKeys::LevelSelection(mode), level);
    session_->Start();
    scene_ = world().BuildIndexOf("GamePlay");
    session_->Frame(kFrameSeconds);
  }
  ~LevelSession() {
    session_.reset();
    engine::SetLogSink({});
  }

  engine::World& world() { return session_->world(); }
  engine::NavigationSystem& navigation() { return engine::NavigationSystem::Get(); }
  void Frames(long count) {
    for (long i = 0; i < count; ++i) session_->Frame(kFrameSeconds);
  }
  // A fresh load of the scene, its first frame and its mesh.
  void Reload() {
    world().LoadNow(scene_);
    session_->Frame(kFrameSeconds);
    navigation().EnsureMesh();
  }
  // Navigation as configured, keeping its meshes in `cache` (none when empty).
  void UseCache(const std::filesystem::path& cache) {
    engine::AttachNavigation(world(), navigation().settings(), cache);
  }
  const std::filesystem::path& dataDir() const { return data_.path(); }

 private:
  testing_support::TempDir data_;
  std::unique_ptr<engine::Session> session_;
  int scene_ = 0;
};

// Bare DetourCrowd on `mesh`, its agents set up as NavMeshAgent sets them up.
class BareCrowd {
 public:
  BareCrowd(dtNavMesh* mesh, const engine::NavigationSettings& settings, float speed)
      : crowd_(dtAllocCrowd()) {
    crowd_->init(kRingAgents, settings.agent_radius, mesh);
    params_.radius = settings.agent_radius;
    params_.height = settings.agent_height;
    params_.maxAcceleration = 8.0f;
    params_.maxSpeed = speed;
    params_.collisionQueryRange = params_.radius * 12.0f;
    params_.pathOptimizationRange = params_.radius * 30.0f;
    params_.separationWeight = 2.0f;
    params_.updateFlags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  }
  ~BareCrowd() { dtFreeCrowd(crowd_); }
  BareCrowd(const BareCrowd&) = delete;
  BareCrowd& operator=(const BareCrowd&) = delete;

  // The agent's id, on the mesh point nearest `at`.
  int Add(Vector3 at) {
    float start[3];
    Nearest(at, start);
    return crowd_->addAgent(start, &params_);
  }
  // Heads the agent for the mesh point nearest `target`; where it will stop.
  Vector3 Head(int id, Vector3 target) {
    Vector3 goal;
    crowd_->requestMoveTarget(id, Nearest(target, &goal.x), &goal.x);
    return goal;
  }
  Vector3 PositionOf(int id) const {
    const float* at = crowd_->getAgent(id)->npos;
    return {at[0], at[1], at[2]};
  }
  void Update(float delta) { crowd_->update(delta, nullptr); }

 private:
  dtPolyRef Nearest(Vector3 p, float* out) {
    const float extents[3] = {8.0f, 8.0f, 8.0f};
    dtPolyRef ref = 0;
    crowd_->getNavMeshQuery()->findNearestPoly(&p.x, extents, &filter_, &ref, out);
    return ref;
  }

  dtCrowd* crowd_;
  dtCrowdAgentParams params_{};
  dtQueryFilter filter_;
};

// The ring walk on the bare crowd: fifty agents turning round together.
inline void BareRingWalk(benchmark::State& state, float speed, float delta) {
  BlockFloor floor;
  engine::NavMeshPtr mesh = engine::BuildNavMesh(engine::CollectStaticGeometry(floor.world), floor.settings);
  BareCrowd crowd(mesh.get(), floor.settings, speed);
  std::vector<int> ids;
  for (int i = 0; i < kRingAgents; ++i) ids.push_back(crowd.Add(BlockFloor::Start(i)));
  int frame = 0;
  for (auto _ : state) {
    if (BlockFloor::TurnsAt(frame))
      for (int i = 0; i < kRingAgents; ++i) crowd.Head(ids[static_cast<std::size_t>(i)], BlockFloor::TargetAt(frame, i));
    ++frame;
    crowd.Update(delta);
  }
}

}  // namespace bench
