#pragma once
// The navigation of one world: the mesh of its current scene (built the first
// time an agent or a query needs it after a load), and DetourCrowd moving the
// enabled agents once a frame at the navigation stage. Each agent follows its
// own path corridor; the crowd takes the velocity it asks for, steers it clear
// of the other agents and keeps it on the mesh.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathCorridor.h>

#include "engine/navigation/nav_mesh_build.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/navigation_debug_lines.h"
#include "engine/navigation/navigation_settings.h"
#include "platform/navigation.h"

namespace engine {

class World;

struct NavAgentState {
  NavAgentState() { corridor.init(kMaxPath); }
  static constexpr int kMaxPath = 256;

  int crowd_index = -1;  // in the crowd while enabled and the mesh exists
  bool pending = false;
  bool has_path = false;
  Vector3 destination;
  Vector3 planned_end;  // the destination the current path was planned for
  float remaining = 0.0f;
  Vector3 velocity;
  Vector3 steering;  // horizontal direction toward the next corner; zero when arrived
  static constexpr int kMaxCorners = 16;
  Vector3 corners[kMaxCorners];  // the path's corners ahead, as last measured
  int corner_count = 0;
  // The crowd's avoidance counts a wall an agent hugs as hit, so rounding a
  // corner of the mesh it can cancel every velocity that follows the path;
  // near the end, where the agent asks for little, the push away from others
  // can cancel it too. Where the crowd kept next to nothing of what was asked,
  // the agent steers without both until it has moved its radius on.
  float asked_speed = 0.0f;
  bool steering_unaided = false;
  Vector3 stalled_at;
  dtPathCorridor corridor;
};

struct MeshPoint {
  Vector3 position;
  dtPolyRef polygon = 0;
};

class NavigationSystem {
 public:
  static NavigationSystem& Get();

  // Forgets the mesh and plans for `world`'s scenes with `settings`, keeping
  // built meshes in `cache_folder` (none when empty).
  void Configure(World& world, const NavigationSettings& settings, const std::filesystem::path& cache_folder = {});
  // False when the current scene has nothing walkable.
  bool EnsureMesh();

  void Add(NavMeshAgent& agent);
  void Remove(NavMeshAgent& agent);
  void Update(float delta_time);
  // The mesh and the paths of the agents walking it, as debug lines.
  void DrawDebugLines();

  // The mesh point nearest `source` within `half_extents` on each axis.
  std::optional<MeshPoint> Nearest(Vector3 source, Vector3 half_extents);
  bool SetDestination(NavMeshAgent& agent, Vector3 target);
  bool Warp(NavMeshAgent& agent, Vector3 position);

  // Meshes made since Configure: built by Recast, or read from the cache.
  int meshesBuilt() const { return meshes_built_; }
  int meshesCached() const { return meshes_cached_; }
  const NavigationSettings& settings() const { return settings_; }
  // The current scene's mesh, or null.
  const dtNavMesh* mesh() const { return mesh_.get(); }

 private:
  struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
  };

  // Enabled on an active object.
  bool Walking(const NavMeshAgent& agent) const;
  void Join(NavMeshAgent& agent);
  void Leave(NavMeshAgent& agent);
  void Plan(NavAgentState& state);
  // Moves the end of a whole path to a nearby `end` it can reach; false
  // (nothing changed) when the path must be planned again.
  bool MoveEnd(NavAgentState& state, Vector3 end);
  void Steer(NavMeshAgent& agent, float delta_time);
  void Follow(NavMeshAgent& agent, float delta_time);
  void MeasureRemaining(NavAgentState& state);
  NavMeshPtr MakeMesh();

  World* world_ = nullptr;
  NavigationSettings settings_;
  NavMeshCache cache_;
  int meshes_built_ = 0;
  int meshes_cached_ = 0;
  int built_generation_ = -1;
  NavMeshPtr mesh_;
  std::vector<MeshEdge> mesh_edges_;  // of mesh_, made when first drawn
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
  dtQueryFilter filter_;
  std::vector<NavMeshAgent*> agents_;
};

// Adds the navigation stage to `world`'s frame, with its scaled frame delta.
void AttachNavigation(World& world, const NavigationSettings& settings, const std::filesystem::path& cache_folder = {});

}  // namespace engine
