/*
 * Keeps triangle geometry in one map by name; registering a name again replaces its geometry in
 * place, so pointers found earlier see the new shape.
 */
#include "engine/core/mesh_geometry.h"

#include <map>

namespace engine {
namespace {
// Built on first use, so static initializers in other files can register too.
std::map<std::string, MeshGeometry, std::less<>>& Geometries() {
  static std::map<std::string, MeshGeometry, std::less<>> geometries;
  return geometries;
}
}  // namespace

void RegisterMeshGeometry(const std::string& name, MeshGeometry geometry) {
  Geometries()[name] = std::move(geometry);
}

const MeshGeometry* FindMeshGeometry(std::string_view name) {
  auto it = Geometries().find(name);
  return it == Geometries().end() ? nullptr : &it->second;
}

}  // namespace engine
