/*
 * Checks a named geometry, copies it into arrays Bullet can read and builds a triangle tree over
 * them. Find does this on the first request for a name and answers later ones from the map,
 * failures included. The returned shape stays owned by the map, so callers must not delete it or
 * use it after this object is gone.
 */
#include "engine/physics/mesh_shapes.h"

#include "engine/core/mesh_geometry.h"
#include "platform/log.h"

namespace engine {

// Each member points into the ones above it, so the order matters: destruction runs from the shape
// back to the arrays.
struct MeshShapes::Tree {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

namespace {
// Returns the reason the geometry cannot be used, or an empty string when it can.
std::string Usable(const MeshGeometry* geometry) {
  if (!geometry) return "no mesh geometry of that name";
  if (geometry->indices.empty() || geometry->indices.size() % 3 != 0)
    return "its index count is not a positive multiple of three";
  for (std::uint32_t index : geometry->indices) {
    if (index >= geometry->positions.size()) return "an index points past its vertices";
  }
  return {};
}
}  // namespace

// Defined here because the map's unique_ptr needs the complete Tree, which the header only
// declares.
MeshShapes::MeshShapes() = default;
MeshShapes::~MeshShapes() = default;

btBvhTriangleMeshShape* MeshShapes::Find(const std::string& name) {
  auto found = trees_.find(name);
  if (found != trees_.end()) return found->second ? found->second->shape.get() : nullptr;

  // The slot is made before the check, so a failed name stays as null and is neither looked up nor
  // logged again.
  std::unique_ptr<Tree>& slot = trees_[name];
  const MeshGeometry* geometry = FindMeshGeometry(name);
  if (const std::string fault = Usable(geometry); !fault.empty()) {
    Log::Error("Mesh collider geometry '" + name + "' cannot be used: " + fault);
    return nullptr;
  }
  slot = std::make_unique<Tree>();
  // Bullet keeps pointers to these arrays rather than copies, so they must be filled before their
  // addresses are taken and not resized afterwards.
  for (const Vector3& p : geometry->positions) slot->vertices.insert(slot->vertices.end(), {p.x, p.y, p.z});
  slot->indices.assign(geometry->indices.begin(), geometry->indices.end());
  btIndexedMesh mesh;
  // 12 indices make 4 triangles; the strides below are in bytes, one whole triangle or vertex
  // each.
  mesh.m_numTriangles = static_cast<int>(slot->indices.size() / 3);
  mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(slot->indices.data());
  mesh.m_triangleIndexStride = 3 * sizeof(int);
  mesh.m_numVertices = static_cast<int>(geometry->positions.size());
  mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(slot->vertices.data());
  mesh.m_vertexStride = 3 * sizeof(btScalar);
  slot->triangles = std::make_unique<btTriangleIndexVertexArray>();
  slot->triangles->addIndexedMesh(mesh, PHY_INTEGER);
  // Builds the tree at once, so the mesh must already be added; true selects compressed bounds.
  slot->shape = std::make_unique<btBvhTriangleMeshShape>(slot->triangles.get(), true);
  return slot->shape.get();
}

}  // namespace engine
