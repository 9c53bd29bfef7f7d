#pragma once
// Triangle geometry by name, shared by the facilities that need shapes (the
// renderer registers its meshes; static mesh colliders read them).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace engine {

struct MeshGeometry {
  std::vector<Vector3> positions;
  std::vector<std::uint32_t> indices;  // three per triangle
};

void RegisterMeshGeometry(const std::string& name, MeshGeometry geometry);
const MeshGeometry* FindMeshGeometry(std::string_view name);

}  // namespace engine
