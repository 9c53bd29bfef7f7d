#pragma once
// Paints a sprite recipe: every pixel takes each shape's coverage from the
// signed distance at its centre (a one-pixel ramp across the edge), painted
// over what is there or, for cut shapes, erasing it.
#include <cstdint>
#include <vector>

#include "engine/ui/sprite_recipe.h"

namespace engine {

// Bumped whenever reading or painting a recipe gives other pixels than
// before: cached atlases are keyed by it.
constexpr std::uint32_t kSpritePainterVersion = 1;

// Distance in pixels from the shape's edge: negative inside.
float ShapeDistance(const SpriteShape& shape, Vector2 p);

// RGBA, width × height × 4 bytes, rows from the top. Transparent pixels are
// white, so filtering fades edges without darkening them.
std::vector<std::uint8_t> PaintSprite(const SpriteRecipe& recipe);

}  // namespace engine
