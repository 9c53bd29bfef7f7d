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

#include "bench_scenes.h"

namespace {

using bench::BlockFloor;
using bench::LevelSession;

constexpr int kAgents = bench::kRingAgents;
constexpr float kFrame = 1.0f / 60.0f;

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
  BlockFloor floor;
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < kAgents; ++i) {
    GameObject& object = GameObject::Create("Agent");
    object.transform().setPosition(BlockFloor::Start(i));
    agents.push_back(&object.AddComponent<NavMeshAgent>());
  }
  engine::NavigationSystem& navigation = engine::NavigationSystem::Get();
  int frame = 0;
  for (auto _ : state) {
    // Every ten seconds the agents turn round, so they keep walking.
    if (BlockFloor::TurnsAt(frame))
      for (int i = 0; i < kAgents; ++i) agents[i]->SetDestination(BlockFloor::TargetAt(frame, i));
    ++frame;
    navigation.Update(kFrame);
  }
}
BENCHMARK(BM_FiftyAgentsFrame)->Unit(benchmark::kMicrosecond);

void BM_BareCrowdFiftyAgents(benchmark::State& state) { bench::BareRingWalk(state, 3.5f, kFrame); }
BENCHMARK(BM_BareCrowdFiftyAgents)->Unit(benchmark::kMicrosecond);

}  // namespace
