#pragma once
// Synthesised clips kept in a folder, one file for a whole sounds file: the
// key hashes its recipes as read and the synthesiser's version. What the file
// holds is checked against the recipes before it is used; anything that does
// not fit reads as missing and the clips are synthesised anew.
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/clip_data.h"
#include "engine/audio/sound_recipe.h"
#include "engine/base/cache_file.h"

namespace engine {

CacheFormat ClipCacheFormat();
// Also synthesises a small probe of every feature into the key.
std::uint64_t ClipCacheKey(const nlohmann::json& document);

// Each clip's sample count, then its samples, in the recipes' order.
std::vector<unsigned char> PackClips(const std::vector<ClipData>& clips);
std::optional<std::vector<ClipData>> UnpackClips(const std::vector<unsigned char>& data,
                                                 const std::vector<Recipe>& recipes);

}  // namespace engine
