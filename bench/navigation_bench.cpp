// Navigation. The mesh of the largest level of the real content (the level
// whose static colliders give Recast the most triangles), made as the engine
// makes it on first need (triangles gathered from the colliders, the mesh, its
// query and crowd), beside Recast and Detour called directly on the same
// triangles with the same configuration, making the same three; and the
// level's scene load with that build, from no cache and from the data
// folder's cache. Then, on a 40 x 40 m floor with 20 blocks, 50 agents walking
// between far corners for a frame, beside bare DetourCrowd moving 50 agents to
// the same points on the same mesh.
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "app/ProgressKeys.h"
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

// One level of the real GamePlay scene, loaded headless as a player reaches it.
class LevelSession {
 public:
  static constexpr int kModes = 2, kLevels = 5;
  static constexpr double kFrameSeconds = 1.0 / 60;

  LevelSession(int mode, int level) {
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    engine::RunOptions options;
    options.headless = true;
    options.data_dir = data_.path();
    options.scene = "GamePlay";
    session_ = std::make_unique<engine::Session>(options, [](std::string_view) {});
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

struct LevelChoice {
  int mode = 0;
  int level = 0;
  int triangles = 0;
};

// Found once, by loading every level.
const LevelChoice& LargestLevel() {
  static const LevelChoice largest = [] {
    LevelChoice best;
    for (int mode = 0; mode < LevelSession::kModes; ++mode) {
      for (int level = 0; level < LevelSession::kLevels; ++level) {
        LevelSession session(mode, level);
        const int triangles = engine::CollectStaticGeometry(session.world()).triangleCount();
        if (triangles > best.triangles) best = {mode, level, triangles};
      }
    }
    return best;
  }();
  return largest;
}

void Describe(benchmark::State& state, const LevelChoice& level, const std::string& prefix = {}) {
  state.SetLabel(prefix + "mode " + std::to_string(level.mode) + " level " + std::to_string(level.level + 1));
  state.counters["triangles"] = level.triangles;
}

// What the engine does the first time the scene's mesh is needed, without a cache.
void BM_LargestLevelMesh(benchmark::State& state) {
  const LevelChoice& largest = LargestLevel();
  LevelSession level(largest.mode, largest.level);
  level.UseCache({});
  for (auto _ : state) {
    level.UseCache({});  // forgets the mesh
    benchmark::DoNotOptimize(level.navigation().EnsureMesh());
  }
  Describe(state, largest);
  state.counters["polygons"] = level.navigation().mesh()->getTile(0)->header->polyCount;
}
BENCHMARK(BM_LargestLevelMesh)->Unit(benchmark::kMillisecond);

// Recast's own pipeline and Detour's set-up, called directly as their samples
// do, on the triangles the engine gathered, with the engine's configuration.
void BM_BareRecastLargestLevel(benchmark::State& state) {
  const LevelChoice& largest = LargestLevel();
  engine::TriangleSoup soup;
  engine::NavigationSettings settings;
  {
    LevelSession level(largest.mode, largest.level);
    soup = engine::CollectStaticGeometry(level.world());
    settings = level.navigation().settings();
  }
  const float* verts = soup.vertices.data();
  const int* tris = soup.indices.data();
  const int nverts = soup.vertexCount(), ntris = soup.triangleCount();
  int polygons = 0;
  for (auto _ : state) {
    rcContext ctx(false);
    rcConfig cfg = engine::RecastConfig(settings, soup);
    rcHeightfield* solid = rcAllocHeightfield();
    rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb);
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
    rcFreeHeightField(solid);
    rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    rcBuildDistanceField(&ctx, *chf);
    rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    rcContourSet* cset = rcAllocContourSet();
    rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = 1;
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = settings.agent_height;
    params.walkableRadius = settings.agent_radius;
    params.walkableClimb = settings.agent_climb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    dtCreateNavMeshData(&params, &data, &size);
    polygons = pmesh->npolys;
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
    dtNavMesh* mesh = dtAllocNavMesh();
    mesh->init(data, size, DT_TILE_FREE_DATA);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh, 2048);
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(128, 1.0f, mesh);
    benchmark::DoNotOptimize(crowd);
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  Describe(state, largest);
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BareRecastLargestLevel)->Unit(benchmark::kMillisecond);

// The level's scene loaded again with its first frame: everything a player
// waits for, the mesh built from nothing, or read from the data folder.
void BM_LargestLevelSceneLoad(benchmark::State& state) {
  const LevelChoice& largest = LargestLevel();
  const bool cached = state.range(0) != 0;
  LevelSession level(largest.mode, largest.level);
  level.UseCache(cached ? level.dataDir() / "navmesh" : std::filesystem::path());
  level.Reload();
  for (auto _ : state) level.Reload();
  Describe(state, largest, cached ? "cached mesh, " : "mesh built, ");
  state.counters["built"] = level.navigation().meshesBuilt();
  state.counters["cached"] = level.navigation().meshesCached();
}
BENCHMARK(BM_LargestLevelSceneLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
