#pragma once
// Recast's single-tile pipeline: triangles in, a Detour mesh out, every
// walkable polygon flagged so that the default query filter accepts it.
#include <memory>
#include <vector>

#include <recastnavigation/Recast.h>

#include "engine/navigation/navigation_settings.h"
#include "engine/navigation/static_geometry.h"

class dtNavMesh;

namespace engine {

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

inline constexpr unsigned short kWalkableFlag = 1;

// Recast's configuration for the soup's bounds and the scene's agent.
rcConfig RecastConfig(const NavigationSettings& settings, const TriangleSoup& soup);
// Detour's tile data of the soup's walkable surface; empty when there is none.
std::vector<unsigned char> BuildNavMeshData(const TriangleSoup& soup, const NavigationSettings& settings);
// A mesh of one tile's data (copied); null when Detour refuses it.
NavMeshPtr NavMeshFromData(const std::vector<unsigned char>& data);
// Null when nothing in the soup is walkable.
NavMeshPtr BuildNavMesh(const TriangleSoup& soup, const NavigationSettings& settings);

}  // namespace engine
