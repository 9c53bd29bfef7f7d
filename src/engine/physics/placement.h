#pragma once
// Where Bullet's objects sit for our objects' placements.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider_shapes.h"
#include "platform/transform.h"

namespace engine {

// The world pose of a collider's shape frame.
inline btTransform ShapePose(const Collider& collider, const ScaledShape& shape) {
  const Transform& t = collider.transform();
  const Quaternion rotation = t.rotation();
  return ToBt(ShapeCenter(shape, t.position(), rotation), rotation);
}

// A body's frame: its object's rotation, at its centre of mass.
inline btTransform BodyFrame(const Transform& t, const Vector3& center_of_mass) {
  const Quaternion rotation = t.rotation();
  return ToBt(t.position() + rotation * center_of_mass, rotation);
}

}  // namespace engine
