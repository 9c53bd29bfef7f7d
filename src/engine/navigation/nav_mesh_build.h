#pragma once
// Recast's single-tile pipeline: triangles in, a Detour mesh out, every
// walkable polygon flagged so that the default query filter accepts it.
#include <memory>

#include "engine/navigation/navigation_settings.h"
#include "engine/navigation/static_geometry.h"

class dtNavMesh;

namespace engine {

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

inline constexpr unsigned short kWalkableFlag = 1;

// Null when nothing in the soup is walkable.
NavMeshPtr BuildNavMesh(const TriangleSoup& soup, const NavigationSettings& settings);

}  // namespace engine
