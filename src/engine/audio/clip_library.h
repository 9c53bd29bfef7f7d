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

  // Throws ContentError naming the file and the place of the fault.
  static ClipLibrary Load(const std::filesystem::path& path);

  const ClipData* Find(std::string_view name) const;
  const Clips& clips() const { return clips_; }

 private:
  Clips clips_;
};

}  // namespace engine
