#pragma once
// Every clip of a sounds file, synthesised once when the file is loaded.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/clip_data.h"

namespace engine {

class ClipLibrary {
 public:
  using Clips = std::map<std::string, ClipData, std::less<>>;

  // Throws ContentError naming the file and the place of the fault. With a
  // cache folder, the clips are kept there by a hash of their recipes and
  // read back while they match (engine/audio/clip_cache.h).
  static ClipLibrary Load(const std::filesystem::path& path, const std::filesystem::path& cache_folder = {});
  // Whether the clips came from the cache rather than the synthesiser.
  bool fromCache() const { return from_cache_; }

  const ClipData* Find(std::string_view name) const;
  const Clips& clips() const { return clips_; }

 private:
  Clips clips_;
  bool from_cache_ = false;
};

}  // namespace engine
