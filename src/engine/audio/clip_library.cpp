#include "engine/audio/clip_library.h"

#include <nlohmann/json.hpp>

#include "engine/audio/recipe_parser.h"
#include "engine/audio/synth.h"
#include "engine/base/parallel_for.h"
#include "engine/core/content/json_file.h"

namespace engine {

ClipLibrary ClipLibrary::Load(const std::filesystem::path& path) {
  const std::string file = path.filename().string();
  const nlohmann::json root = LoadJsonFile(path, file);
  const std::vector<Recipe> recipes = ParseRecipes(root, file);
  // Each clip's samples depend on its recipe alone.
  std::vector<ClipData> clips(recipes.size());
  ParallelFor(recipes.size(), [&](std::size_t i) { clips[i] = Synthesize(recipes[i]); });
  ClipLibrary library;
  for (std::size_t i = 0; i < recipes.size(); ++i) library.clips_.emplace(recipes[i].name, std::move(clips[i]));
  return library;
}

const ClipData* ClipLibrary::Find(std::string_view name) const {
  const auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace engine
