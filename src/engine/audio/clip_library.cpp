/*
 * Loads a sounds file into a map of named clips. The JSON is parsed into recipes first, so a
 * faulty recipe throws before the cache is looked at. The clips are then unpacked from the cache,
 * or synthesised in parallel and stored there for the next load.
 */
#include "engine/audio/clip_library.h"

#include <nlohmann/json.hpp>

#include "engine/audio/clip_cache.h"
#include "engine/audio/recipe_parser.h"
#include "engine/audio/synth.h"
#include "engine/base/parallel_for.h"
#include "engine/core/content/json_file.h"

namespace engine {

ClipLibrary ClipLibrary::Load(const std::filesystem::path& path, const std::filesystem::path& cache_folder) {
  const std::string file = path.filename().string();
  const nlohmann::json root = LoadJsonFile(path, file);
  const std::vector<Recipe> recipes = ParseRecipes(root, file);
  CacheFolder cache(cache_folder, ClipCacheFormat());
  const std::uint64_t key = ClipCacheKey(root);
  ClipLibrary library;
  std::optional<std::vector<ClipData>> clips;
  if (const auto cached = cache.Load(key)) clips = UnpackClips(*cached, recipes);
  library.from_cache_ = clips.has_value();
  if (!clips) {
    // Each clip's samples depend on its recipe alone.
    clips.emplace(recipes.size());
    // The vector has its full size beforehand and each index writes its own slot, so the tasks
    // need no lock and the clips keep the order of the recipes.
    ParallelFor(recipes.size(), [&](std::size_t i) { (*clips)[i] = Synthesize(recipes[i]); });
    cache.Store(key, PackClips(*clips));
  }
  // The map builds its key from the name before the clip is moved from.
  for (ClipData& clip : *clips) library.clips_.emplace(clip.name, std::move(clip));
  return library;
}

const ClipData* ClipLibrary::Find(std::string_view name) const {
  const auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace engine
