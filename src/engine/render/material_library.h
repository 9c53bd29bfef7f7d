#pragma once
// The named materials of the content (materials.json):
//   {"Sand": {"shader": "Standard", "color": "#D8C08E", "texture": "noise",
//             "tiling": 10, "emission": "#000000"}, ...}
// "texture", "tiling" and "emission" are optional.
#include <filesystem>

#include "platform/rendering.h"

namespace engine {

// Replaces the named materials by the file's; throws a ContentError naming
// the file and the material for anything malformed.
void LoadMaterials(const std::filesystem::path& file);

// Drawn where a renderer has no material.
Material& DefaultMaterial();

}  // namespace engine
