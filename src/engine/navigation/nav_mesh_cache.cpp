#include "engine/navigation/nav_mesh_cache.h"

#include <recastnavigation/DetourNavMesh.h>

namespace engine {

namespace {

// Bumped whenever what a build makes of the same input changes (its
// configuration, the file layout).
constexpr std::uint32_t kFormatVersion = 2;

}  // namespace

std::uint64_t NavMeshKey(const TriangleSoup& soup, const NavigationSettings& settings) {
  CacheHash hash;
  hash.Value(kFormatVersion);
  hash.Value(DT_NAVMESH_VERSION);
  hash.Value(settings.agent_radius);
  hash.Value(settings.agent_height);
  hash.Value(settings.agent_climb);
  hash.Value(settings.agent_slope);
  hash.Value(soup.vertices.size());
  hash.Bytes(soup.vertices.data(), soup.vertices.size() * sizeof(float));
  hash.Value(soup.indices.size());
  hash.Bytes(soup.indices.data(), soup.indices.size() * sizeof(int));
  return hash.value();
}

NavMeshCache::NavMeshCache(std::filesystem::path folder)
    : CacheFolder(std::move(folder), {{'S', 'N', 'A', 'V'}, kFormatVersion, ".navmesh", "Navigation meshes"}) {}

}  // namespace engine
