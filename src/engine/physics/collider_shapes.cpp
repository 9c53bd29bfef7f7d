/*
 * Sizes a collider's description by its object's scale, then derives its Bullet shape, volume,
 * bounds and nearest points from the result. ScaleShape makes box, sphere and capsule sizes
 * non-negative, and the other functions switch on the kind and rely on that. Position and rotation
 * are passed in each time, so a ScaledShape stays usable when its object moves but not when its
 * scale changes.
 */
#include "engine/physics/collider_shapes.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/core/mesh_geometry.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/mesh_shapes.h"
#include "platform/transform.h"

namespace engine {

namespace {
using Kind = ColliderShape::Kind;

constexpr float kBoxMargin = 0.04f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(Vector3 v) { return std::max({v.x, v.y, v.z}); }

Vector3 AxisVector(int axis) {
  Vector3 v;
  v[axis] = 1.0f;
  return v;
}

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  const Vector3 ab = b - a;
  const float length2 = ab.sqrMagnitude();
  // A capsule no taller than its diameter has a segment of zero length; t = 0 then answers with
  // `a` instead of dividing by zero.
  const float t = length2 > 0.0f ? std::clamp(Vector3::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

Vector3 OnSphere(Vector3 center, float radius, Vector3 p) {
  const Vector3 d = p - center;
  const float length = d.magnitude();
  // The first case also takes a point at the very centre, where the division would fail. With
  // radius 2, a point 4 away is pulled in by a factor of 0.5.
  return length <= radius ? p : center + d * (radius / length);
}

std::unique_ptr<btCollisionShape> Capsule(float radius, float height, int axis) {
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, height);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, height);
    default:
      return std::make_unique<btCapsuleShape>(radius, height);
  }
}

Bounds MeshBounds(const ScaledShape& shape, Vector3 position, Quaternion rotation) {
  const MeshGeometry* geometry = shape.mesh ? FindMeshGeometry(*shape.mesh) : nullptr;
  if (!geometry || geometry->positions.empty()) return {position, Vector3::zero()};
  const auto world = [&](Vector3 p) { return position + rotation * Vector3::Scale(p, shape.scale); };
  // Grown from the first vertex, not from an empty box at the origin, which would stretch the
  // bounds to include the origin.
  Bounds bounds{world(geometry->positions.front()), Vector3::zero()};
  for (const Vector3& p : geometry->positions) bounds.Encapsulate(world(p));
  return bounds;
}
}  // namespace

ScaledShape ScaleShape(const ColliderShape& shape, Vector3 scale) {
  const Vector3 s = Abs(scale);
  ScaledShape out;
  out.kind = shape.kind;
  // The signed scale is used here, so a mirrored object carries its offset to the other side:
  // centre x of 1 at scale -2 lands at -2. The sizes below use the absolute scale.
  out.center = Vector3::Scale(shape.center, scale);
  switch (shape.kind) {
    case Kind::Box:
      out.half_extents = Vector3::Scale(Abs(shape.size), s) * 0.5f;
      break;
    case Kind::Sphere:
      // A sphere stays a sphere under uneven scale by following the largest axis: radius 0.5 at
      // scale (1, 3, 2) becomes 1.5.
      out.radius = std::fabs(shape.radius) * MaxOf(s);
      break;
    case Kind::Capsule: {
      const int axis = std::clamp(shape.direction, 0, 2);
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      out.axis = axis;
      out.radius = std::fabs(shape.radius) * across;
      // The height counts the round ends, so it is never less than the diameter. Radius 0.5 and
      // height 2 leave a half segment of 0.5; height 0.6 is raised to 1 and leaves 0, a plain
      // sphere.
      const float height = std::max(std::fabs(shape.height) * s[axis], 2.0f * out.radius);
      out.half_segment = height * 0.5f - out.radius;
      break;
    }
    case Kind::Mesh:
      out.scale = scale;
      // Borrowed from the description, not copied: the name must outlive the ScaledShape.
      out.mesh = shape.mesh;
      break;
  }
  return out;
}

ScaledShape ShapeOf(const Collider& collider) {
  return ScaleShape(collider.shape(), collider.transform().lossyScale());
}

std::unique_ptr<btCollisionShape> BuildShape(const ScaledShape& shape, MeshShapes& meshes) {
  switch (shape.kind) {
    case Kind::Box: {
      const Vector3& h = shape.half_extents;
      const float smallest = std::min({h.x, h.y, h.z});
      // Only a box with no size on any axis is refused; a flat one is still built.
      if (MaxOf(h) <= 0.0f) return nullptr;
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      // Bullet takes the margin out of the box's inner size, which a margin wider than a thin side
      // would make negative. Half extents 1, 1, 0.02 get a margin of 0.01.
      box->setMargin(std::min(kBoxMargin, 0.5f * smallest));
      return box;
    }
    case Kind::Sphere:
      if (shape.radius <= 0.0f) return nullptr;
      return std::make_unique<btSphereShape>(shape.radius);
    case Kind::Capsule:
      if (shape.radius <= 0.0f) return nullptr;
      // Bullet's capsule height is the distance between the end spheres' centres, without the
      // round ends.
      return Capsule(shape.radius, 2.0f * shape.half_segment, shape.axis);
    case Kind::Mesh: {
      btBvhTriangleMeshShape* tree = shape.mesh ? meshes.Find(*shape.mesh) : nullptr;
      if (!tree || MaxOf(Abs(shape.scale)) <= 0.0f) return nullptr;
      // The wrapper adds only the scale and does not own the tree, which must outlive it.
      return std::make_unique<btScaledBvhTriangleMeshShape>(tree, ToBt(shape.scale));
    }
  }
  return nullptr;
}

float Volume(const ScaledShape& shape) {
  switch (shape.kind) {
    case Kind::Box:
      return 8.0f * shape.half_extents.x * shape.half_extents.y * shape.half_extents.z;
    case Kind::Sphere:
      return 4.0f / 3.0f * Math::PI * shape.radius * shape.radius * shape.radius;
    case Kind::Capsule: {
      const float r = shape.radius;
      // A full sphere from the two ends plus the cylinder between them: radius 1 and half segment
      // 1 give about 10.47.
      return Math::PI * r * r * (4.0f / 3.0f * r + 2.0f * shape.half_segment);
    }
    case Kind::Mesh:
      return 0.0f;
  }
  return 0.0f;
}

float InscribedRadius(const ScaledShape& shape) {
  switch (shape.kind) {
    case Kind::Box:
      return std::min({shape.half_extents.x, shape.half_extents.y, shape.half_extents.z});
    case Kind::Sphere:
    case Kind::Capsule:
      return shape.radius;
    case Kind::Mesh:
      return 0.0f;
  }
  return 0.0f;
}

Bounds WorldBounds(const ScaledShape& shape, Vector3 position, Quaternion rotation) {
  const Vector3 c = ShapeCenter(shape, position, rotation);
  switch (shape.kind) {
    case Kind::Box: {
      const Vector3 ax = rotation * Vector3::right(), ay = rotation * Vector3::up(),
                    az = rotation * Vector3::forward();
      const Vector3& h = shape.half_extents;
      // Each box axis adds its reach along every world axis: a cube of half size 1 turned 45
      // degrees about y reaches about 1.41 in x and z, and 1 in y.
      return {c, Abs(ax) * h.x + Abs(ay) * h.y + Abs(az) * h.z};
    }
    case Kind::Sphere:
      return {c, Vector3::one() * shape.radius};
    case Kind::Capsule: {
      const Vector3 half = Abs(rotation * AxisVector(shape.axis)) * shape.half_segment;
      // Only the segment depends on the rotation; the round ends add the radius on every axis.
      return {c, half + Vector3::one() * shape.radius};
    }
    case Kind::Mesh:
      return MeshBounds(shape, position, rotation);
  }
  return {c, Vector3::zero()};
}

Vector3 ClosestPoint(const ScaledShape& shape, Vector3 position, Quaternion rotation, Vector3 point) {
  const Vector3 c = ShapeCenter(shape, position, rotation);
  switch (shape.kind) {
    case Kind::Box: {
      const Quaternion inverse = Quaternion::Inverse(rotation);
      // In the box's own axes the nearest point is a clamp per coordinate, which leaves an inside
      // point where it is.
      const Vector3 local = inverse * (point - c);
      const Vector3& h = shape.half_extents;
      const Vector3 clamped{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                            std::clamp(local.z, -h.z, h.z)};
      return c + rotation * clamped;
    }
    case Kind::Sphere:
      return OnSphere(c, shape.radius, point);
    case Kind::Capsule: {
      const Vector3 half = rotation * AxisVector(shape.axis) * shape.half_segment;
      return OnSphere(ClosestOnSegment(c - half, c + half, point), shape.radius, point);
    }
    case Kind::Mesh:
      return MeshBounds(shape, position, rotation).ClosestPoint(point);
  }
  return c;
}

}  // namespace engine
