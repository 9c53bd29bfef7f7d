#pragma once
// A collider's shape in world sizes (its description times its object's
// scale) and what follows from it: the Bullet shape, volume, world bounds and
// nearest points.
#include <memory>

#include <btBulletCollisionCommon.h>

#include "platform/physics.h"

namespace engine {

class MeshShapes;

struct ScaledShape {
  ColliderShape::Kind kind = ColliderShape::Kind::Box;
  Vector3 center;                  // from the object's origin, in its rotated axes
  Vector3 half_extents;            // box
  float radius = 0.0f;             // sphere, capsule
  float half_segment = 0.0f;       // capsule: half the distance between its end spheres
  int axis = 1;                    // capsule
  Vector3 scale = Vector3::one();  // mesh
  const std::string* mesh = nullptr;
};

ScaledShape ScaleShape(const ColliderShape& shape, Vector3 scale);
ScaledShape ShapeOf(const Collider& collider);

// Null when the shape cannot take part (no size, or a missing mesh).
std::unique_ptr<btCollisionShape> BuildShape(const ScaledShape& shape, MeshShapes& meshes);
float Volume(const ScaledShape& shape);
// The radius of the largest sphere around the centre that fits inside.
float InscribedRadius(const ScaledShape& shape);

// The shape's own frame in the world, for an object at `position`, `rotation`.
inline Vector3 ShapeCenter(const ScaledShape& shape, Vector3 position, Quaternion rotation) {
  return position + rotation * shape.center;
}
Bounds WorldBounds(const ScaledShape& shape, Vector3 position, Quaternion rotation);
// `point` itself when inside; mesh shapes answer with their bounds.
Vector3 ClosestPoint(const ScaledShape& shape, Vector3 position, Quaternion rotation, Vector3 point);

}  // namespace engine
