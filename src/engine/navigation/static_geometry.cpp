/*
 * Gathers the colliders under the world's roots that stay put and turns each into world-space
 * triangles for Recast. CollectStaticGeometry filters them, AddCollider picks the box or mesh path
 * by shape kind, and both paths write through one SoupWriter into the soup that is returned.
 * Triangles refer to positions in that shared vertex list, so a shape's vertices go in before its
 * triangles.
 */
#include "engine/navigation/static_geometry.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/mesh_geometry.h"
#include "engine/core/world.h"
#include "engine/physics/collider_shapes.h"
#include "platform/game_object.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/transform.h"

namespace engine {

namespace {

class SoupWriter {
 public:
  explicit SoupWriter(TriangleSoup& soup) : soup_(soup) {}

  // Returns the new vertex's index: with 8 vertices held, 24 floats become 27, and 27 / 3 - 1 = 8.
  int Vertex(Vector3 p) {
    soup_.vertices.insert(soup_.vertices.end(), {p.x, p.y, p.z});
    return soup_.vertexCount() - 1;
  }
  void Triangle(int a, int b, int c) { soup_.indices.insert(soup_.indices.end(), {a, b, c}); }
  int vertexCount() const { return soup_.vertexCount(); }

  // A face of a solid, wound so that Recast sees its normal point away from `inside`.
  void OutwardTriangle(int a, int b, int c, Vector3 inside) {
    const Vector3 pa = At(a), pb = At(b), pc = At(c);
    const Vector3 normal = Vector3::Cross(pb - pa, pc - pa);
    // A normal that points back towards `inside` has a negative dot product with the way from
    // `inside` to the face's centroid; swapping two corners reverses it.
    if (Vector3::Dot(normal, (pa + pb + pc) / 3.0f - inside) < 0.0f) std::swap(b, c);
    Triangle(a, b, c);
  }

 private:
  Vector3 At(int i) const {
    // Read and returned by value, because a later Vertex call may move the vector's storage.
    const float* v = &soup_.vertices[static_cast<std::size_t>(i) * 3];
    return {v[0], v[1], v[2]};
  }
  TriangleSoup& soup_;
};

void AddBox(SoupWriter& out, Vector3 center, Vector3 half, Quaternion rotation) {
  std::array<int, 8> corner{};
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of the corner number choose the sign of x, y and z: corner 5 (binary 101) is
    // +x, -y, +z. The face table relies on this numbering.
    const Vector3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
    corner[static_cast<std::size_t>(i)] = out.Vertex(center + rotation * local);
  }
  // Each face by the four corners that share one coordinate's sign.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (const auto& f : kFaces) {
    const auto c = [&](int k) { return corner[static_cast<std::size_t>(f[k])]; };
    // The corners run round the face's edge, so corners 0 and 2 are a diagonal and the two
    // triangles cover the face without overlap. Their winding may differ from face to face, since
    // OutwardTriangle settles it.
    out.OutwardTriangle(c(0), c(1), c(2), center);
    out.OutwardTriangle(c(0), c(2), c(3), center);
  }
}

// Meshes come wound either way: the winding whose faces look outward (a
// closed mesh) or upward (an open one, such as ground) is the one Recast reads.
bool WoundInward(const std::vector<Vector3>& p, const std::vector<std::uint32_t>& indices) {
  float volume = 0.0f, rise = 0.0f;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vector3 a = p[indices[i]], b = p[indices[i + 1]], c = p[indices[i + 2]];
    volume += Vector3::Dot(a, Vector3::Cross(b, c));
    rise += Vector3::Cross(b - a, c - a).y;
  }
  return std::abs(volume) > 1e-6f ? volume < 0.0f : rise < 0.0f;
}

void AddMesh(SoupWriter& out, const ScaledShape& shape, Vector3 position, Quaternion rotation) {
  const MeshGeometry* geometry = shape.mesh ? FindMeshGeometry(*shape.mesh) : nullptr;
  if (!geometry) return;
  std::vector<Vector3> world;
  // Scaled in the mesh's own axes, then rotated, then moved. The winding is judged on these final
  // points because a mirroring scale such as (-1, 1, 1) reverses the faces.
  for (const Vector3& p : geometry->positions) world.push_back(position + rotation * Vector3::Scale(p, shape.scale));
  const std::vector<std::uint32_t>& indices = geometry->indices;
  const bool flip = WoundInward(world, indices);
  // Taken before the mesh's vertices are appended: with 100 vertices already in the soup, mesh
  // index 3 becomes 103.
  const int first = out.vertexCount();
  for (const Vector3& p : world) out.Vertex(p);
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = first + static_cast<int>(indices[i]);
    const int b = first + static_cast<int>(indices[i + 1]);
    const int c = first + static_cast<int>(indices[i + 2]);
    flip ? out.Triangle(a, c, b) : out.Triangle(a, b, c);
  }
}

void AddCollider(SoupWriter& out, const Collider& collider) {
  const Transform& placement = collider.transform();
  const ScaledShape shape = ShapeOf(collider);
  const Vector3 position = placement.position();
  const Quaternion rotation = placement.rotation();
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      AddBox(out, ShapeCenter(shape, position, rotation), shape.half_extents, rotation);
      break;
    case ColliderShape::Kind::Mesh:
      AddMesh(out, shape, position, rotation);
      break;
    case ColliderShape::Kind::Sphere:
    case ColliderShape::Kind::Capsule: {
      const Bounds bounds = WorldBounds(shape, position, rotation);
      // These bounds already lie along the world axes, so the box takes no rotation; the
      // collider's own would tilt it again. A sphere of radius 0.5 becomes a cube of side 1.
      AddBox(out, bounds.center, bounds.extents, Quaternion::identity());
      break;
    }
  }
}

}  // namespace

TriangleSoup CollectStaticGeometry(const World& world) {
  TriangleSoup soup;
  SoupWriter out(soup);
  for (const GameObject* root : world.roots()) {
    for (const Collider* collider : root->GetComponentsInChildren<Collider>()) {
      if (!collider->isActiveAndEnabled() || collider->isTrigger() || collider->attachedRigidbody()) continue;
      // A character controller moves itself without a rigidbody, so the test above does not catch
      // it.
      if (dynamic_cast<const CharacterController*>(collider)) continue;
      // A walker's own colliders go where it goes: no hole where it stood.
      if (collider->gameObject().GetComponentInParent<NavMeshAgent>()) continue;
      AddCollider(out, *collider);
    }
  }
  return soup;
}

}  // namespace engine
