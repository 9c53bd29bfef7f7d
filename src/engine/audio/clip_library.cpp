#include "engine/audio/clip_library.h"

#include <nlohmann/json.hpp>

#include "engine/audio/recipe_parser.h"
#include "engine/audio/synth.h"
#include "engine/core/content/json_file.h"

namespace engine {

ClipLibrary ClipLibrary::Load(const std::filesystem::path& path) {
  const std::string file = path.filename().string();
  const nlohmann::json root = LoadJsonFile(path, file);
  ClipLibrary library;
  for (const Recipe& recipe : ParseRecipes(root, file)) {
    library.clips_.emplace(recipe.name, Synthesize(recipe));
  }
  return library;
}

const ClipData* ClipLibrary::Find(std::string_view name) const {
  const auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace engine
