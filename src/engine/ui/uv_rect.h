#pragma once

namespace engine {

// Texture coordinates of a rectangle's edges: u to the right, v down from
// the texture's first row (so bottom > top for an upright picture).
struct UvRect {
  float left = 0.0f, bottom = 1.0f, right = 1.0f, top = 0.0f;
};

}  // namespace engine
