#pragma once
// Built navigation meshes kept in the data folder, one file per input: the
// key hashes the triangles, the settings and how they are built. A file is
// used only when its header names that key and the data's checksum holds;
// anything else (truncated, altered, another input's, unreadable) is rebuilt
// and written anew, through a temporary file renamed into place.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/navigation/navigation_settings.h"
#include "engine/navigation/static_geometry.h"

namespace engine {

std::uint64_t NavMeshKey(const TriangleSoup& soup, const NavigationSettings& settings);

class NavMeshCache {
 public:
  // No folder: nothing is kept.
  explicit NavMeshCache(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}

  std::filesystem::path FileFor(std::uint64_t key) const;
  // The data stored for `key`, if it can be trusted.
  std::optional<std::vector<unsigned char>> Load(std::uint64_t key) const;
  // Logs once per cache when the folder refuses the file.
  void Store(std::uint64_t key, const std::vector<unsigned char>& data);

 private:
  std::filesystem::path folder_;
  bool refusal_logged_ = false;
};

}  // namespace engine
