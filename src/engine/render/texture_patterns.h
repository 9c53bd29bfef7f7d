#pragma once
// Material textures made by code: light grey-scale patterns that a material's
// colour tints. Deterministic, and independent of the game's random generator.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PatternImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top
};

// "checker", "stripes", "noise", "camo", "tiger", "planks".
const std::vector<std::string>& PatternNames();
bool IsPattern(std::string_view name);
// An empty image for a name that is not a pattern.
PatternImage MakePattern(std::string_view name);

}  // namespace engine
