#pragma once
// A mesh's triangles as the GPU takes them. Flat shading: every triangle has
// vertices of its own carrying the face normal. Triangles wind clockwise seen
// from outside, so Cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

namespace engine {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
};

struct MeshData {
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  Bounds bounds;
};

}  // namespace engine
