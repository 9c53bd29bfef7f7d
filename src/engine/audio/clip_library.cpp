#include "engine/audio/clip_library.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/recipe_parser.h"
#include "engine/audio/synth.h"
#include "engine/base/content_error.h"

namespace engine {

ClipLibrary ClipLibrary::Load(const std::filesystem::path& path) {
  const std::string file = path.string();
  std::ifstream in(path);
  if (!in) throw ContentError(file, "", "cannot be read");
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    // Keep the parser's own words, not its exception id.
    const std::string detail = e.what();
    const std::size_t words = detail.find("] ");
    throw ContentError(
        file, "byte " + std::to_string(e.byte),
        "not valid JSON: " + detail.substr(words == std::string::npos ? 0 : words + 2));
  }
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
