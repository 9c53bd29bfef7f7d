#pragma once
// Built navigation meshes kept in the data folder, one file per input: the
// key hashes the triangles, the settings and how they are built. A file that
// cannot be trusted is rebuilt and written anew (engine/base/cache_file.h).
#include <cstdint>
#include <filesystem>

#include "engine/base/cache_file.h"
#include "engine/navigation/navigation_settings.h"
#include "engine/navigation/static_geometry.h"

namespace engine {

std::uint64_t NavMeshKey(const TriangleSoup& soup, const NavigationSettings& settings);

class NavMeshCache : public CacheFolder {
 public:
  // No folder: nothing is kept.
  explicit NavMeshCache(std::filesystem::path folder = {});
};

}  // namespace engine
