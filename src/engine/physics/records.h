#pragma once
// What the physics world keeps for each collider and body in it. A Bullet
// object's shape carries its collider's record as user pointer (for a body
// with several colliders, each child of the compound does), so any hit or
// contact leads back to the collider it came from.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics.h"

namespace engine {

struct BodyRecord;
class CollisionRules;

struct ColliderRecord {
  Collider* collider = nullptr;           // null once the component has left the world
  const Transform* transform = nullptr;   // the collider's, read every step
  const GameObject* game_object = nullptr;  // the collider's, its layer read by every pair test
  std::uint64_t id = 0;                   // unique to this stay in the world
  std::uint64_t order = 0;                // the collider's creation order
  const CollisionRules* rules = nullptr;  // of the world it is in
  BodyRecord* owner = nullptr;            // null: static
  bool trigger = false;
  bool needs_owner = true;  // owner to be found again
  bool needs_shape = true;  // shape to be built again
  bool placed = false;      // its Bullet object (own or its body's) is in the world

  std::unique_ptr<btCollisionShape> shape;    // null when the shape is unusable
  std::unique_ptr<btCollisionObject> object;  // its own object: static, or a trigger
  btTransform local;                          // the shape's pose in its body's frame
  Vector3 built_scale;
  std::uint64_t seen_version = 0;
  std::vector<std::uint64_t> ignored_with;  // records Physics::IgnoreCollision paired it with
};

struct BodyRecord {
  Rigidbody* rigidbody = nullptr;  // null once the component has left the world
  std::uint64_t id = 0;
  bool needs_build = true;
  bool needs_settings = true;

  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;  // null when one collider is the shape itself
  btEmptyShape empty_shape;
  std::vector<ColliderRecord*> solids;    // compound order
  std::vector<ColliderRecord*> triggers;  // their own objects follow the body
  Vector3 center_of_mass;                 // from the object's origin, in its rotated axes
  std::uint64_t seen_version = 0;

  btVector3 velocity_before_step{0, 0, 0};
  btVector3 origin_before_step{0, 0, 0};

  bool dynamic() const { return rigidbody && !rigidbody->isKinematic(); }
};

// What a collider component holds for the engine, for its whole life.
struct ColliderState {
  ColliderRecord* record = nullptr;  // while enabled on an active object
};

// What a body component holds for the engine, for its whole life: values set
// while out of the world carry into it.
struct RigidbodyState {
  BodyRecord* record = nullptr;  // while enabled on an active object
  std::optional<Vector3> center_of_mass;  // set by code; else from the colliders
  Vector3 velocity;
  Vector3 angular_velocity;
  Vector3 pending_velocity_change;
  Vector3 pending_angular_impulse;  // world torque impulse: inertia applies at the step
  Vector3 pending_angular_change;
  std::optional<Vector3> move_position;
  std::optional<Quaternion> move_rotation;
};

// The record of a hit or contact on `object` (child `index` of a compound).
inline ColliderRecord* RecordOf(const btCollisionObject* object, int index) {
  const btCollisionShape* shape = object->getCollisionShape();
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (index < 0 || index >= compound->getNumChildShapes()) return nullptr;
    shape = compound->getChildShape(index);
  }
  return static_cast<ColliderRecord*>(shape->getUserPointer());
}

// The record of a Bullet object made of one collider, or null (compound, empty).
inline ColliderRecord* SimpleRecordOf(const btCollisionObject* object) {
  const btCollisionShape* shape = object->getCollisionShape();
  return shape->isCompound() ? nullptr : static_cast<ColliderRecord*>(shape->getUserPointer());
}

inline BodyRecord* BodyOf(const btCollisionObject* object) {
  const btRigidBody* body = btRigidBody::upcast(object);
  return body ? static_cast<BodyRecord*>(body->getUserPointer()) : nullptr;
}

}  // namespace engine
