// The built-in meshes: generated on first use, alive for the run.
#include <map>

#include "engine/core/content/library.h"
#include "engine/core/mesh_geometry.h"
#include "engine/render/mesh_builder.h"
#include "platform/rendering.h"

namespace {

using MeshTable = std::map<std::string, std::unique_ptr<Mesh>, std::less<>>;

// Static mesh colliders take their triangles from the same shapes.
void ShareGeometry(const engine::MeshData& mesh) {
  // Positions are copied in vertex order, so the mesh's indices stay valid for the collider
  // geometry; normals and texture coordinates are dropped.
  engine::MeshGeometry geometry;
  geometry.indices = mesh.indices;
  for (const engine::MeshVertex& v : mesh.vertices) geometry.positions.push_back(v.position);
  engine::RegisterMeshGeometry(mesh.name, std::move(geometry));
}

const MeshTable& BuiltinMeshes() {
  // A function-local static is built on the first call, so a lookup made during another file's
  // static initialisation still finds a full table.
  static const MeshTable table = [] {
    MeshTable meshes;
    for (auto build : {engine::BuildCube, engine::BuildSphere, engine::BuildCapsule, engine::BuildCylinder,
                       engine::BuildPlane, engine::BuildQuad}) {
      auto data = std::make_unique<engine::MeshData>(build());
      // The name is copied and the geometry shared before the move below, which leaves data null.
      const std::string name = data->name;
      ShareGeometry(*data);
      meshes.emplace(name, std::make_unique<Mesh>(std::move(data)));
    }
    return meshes;
  }();
  return table;
}

// Initialising this constant builds the table at program start, so the collider geometry is
// registered even if no mesh is ever looked up.
[[maybe_unused]] const bool kMeshAssets = [] {
  BuiltinMeshes();
  engine::RegisterAssetKind("Mesh", engine::AssetKind{
      [](std::string_view name) -> const void* { return Mesh::Find(name); },
      [](const void* mesh) { return static_cast<const Mesh*>(mesh)->name(); }});
  return true;
}();

}  // namespace

Mesh::Mesh(std::unique_ptr<engine::MeshData> data) : data_(std::move(data)) {}
Mesh::~Mesh() = default;

const std::string& Mesh::name() const { return data_->name; }
Bounds Mesh::bounds() const { return data_->bounds; }
int Mesh::vertexCount() const { return static_cast<int>(data_->vertices.size()); }
int Mesh::triangleCount() const { return static_cast<int>(data_->indices.size() / 3); }

// The table keeps ownership of the returned mesh; an unknown name gives null. The transparent
// std::less<> lets a string_view be looked up without building a string.
Mesh* Mesh::Find(std::string_view name) {
  const MeshTable& meshes = BuiltinMeshes();
  auto it = meshes.find(name);
  return it == meshes.end() ? nullptr : it->second.get();
}
