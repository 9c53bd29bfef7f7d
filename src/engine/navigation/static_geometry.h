#pragma once
// The triangles of the scene's static colliders, in world space, as Recast
// reads them: spheres and capsules count as their bounding boxes.
#include <vector>

namespace engine {

class World;

struct TriangleSoup {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> indices;     // three per triangle
  int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

// Solid colliders enabled on active objects, belonging to no body and not
// carried by a navigation agent (on its object or below it).
TriangleSoup CollectStaticGeometry(const World& world);

}  // namespace engine
