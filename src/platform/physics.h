#pragma once
// 3D physics: bodies, colliders, a capsule character mover, queries and the
// contact notifications delivered after each physics step. The rules the game
// relies on (who is notified, force units, query defaults) are the engine's
// physics rules; the simulation itself runs on Bullet.
//
// Units, unless a declaration says otherwise: metres, seconds, kilograms and
// newtons (velocities in m/s, accelerations in m/s², impulses in N·s, torques
// in N·m), angles in degrees, places and directions in world axes. Sizes of
// collider shapes are in their object's local axes, before its scale.
// Angular velocities are the one exception, in radians per second, and are
// marked where declared.
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

class GameObject;
class Rigidbody;

namespace engine {
struct ColliderState;
struct RigidbodyState;

// A collider's shape in its object's local axes, before the object's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vector3 center;
  Vector3 size = Vector3::one();  // box
  float radius = 0.5f;            // sphere, capsule
  float height = 2.0f;            // capsule, tip to tip
  int direction = 1;              // capsule axis: 0, 1, 2 = X, Y, Z
  const std::string* mesh = nullptr;
};
}  // namespace engine

// How AddForce and AddTorque read their argument (m: mass, dt: fixed step).
// For AddTorque, Acceleration and VelocityChange are angular: rad/s² and rad/s.
enum class ForceMode {
  Force,          // dv = F * dt / m
  Acceleration,   // dv = a * dt
  Impulse,        // dv = J / m
  VelocityChange  // dv = v
};

enum class CollisionDetectionMode {
  Discrete,
  // Swept: a fast body stops at the first solid collider on its path and tells
  // the triggers it crosses (bodies of one collider).
  Continuous
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Axes the simulation may not move or turn a body along (world axes).
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
  return (set & bits) != RigidbodyConstraints::None;
}

// What a CharacterController's last Move touched.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasAny(CollisionFlags set, CollisionFlags bits) {
  return (set & bits) != CollisionFlags::None;
}

// ---------------------------------------------------------------------------
// Colliders. A collider on an object at or below a Rigidbody belongs to the
// nearest such body; one without a body is static (moved by code, it is
// re-placed before the next step).

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return is_trigger_; }
  void setIsTrigger(bool trigger);
  // The world axis-aligned box around the shape, from the current placement.
  Bounds bounds() const;
  // The body this collider belongs to, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // The point of the shape nearest `position`; the position itself when it
  // lies inside. Mesh colliders answer with their bounds.
  Vector3 ClosestPoint(Vector3 position) const;

  // Creation order, which fixes the order of notifications.
  std::uint64_t creationOrder() const { return creation_order_; }
  // The shape in local axes, before scale (engine use).
  virtual engine::ColliderShape shape() const = 0;
  // The engine's side of this collider, of a type only the engine defines.
  engine::ColliderState& engineState() const { return *engine_state_; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  // Shape fields changed: the engine rebuilds the shape before it is used.
  void ShapeChanged();

 private:
  std::unique_ptr<engine::ColliderState> engine_state_;
  std::uint64_t creation_order_;
  bool is_trigger_ = false;
};

class BoxCollider final : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void setCenter(const Vector3& center);
  const Vector3& size() const { return size_; }
  void setSize(const Vector3& size);
  engine::ColliderShape shape() const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

class SphereCollider final : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void setCenter(const Vector3& center);
  float radius() const { return radius_; }
  void setRadius(float radius);
  engine::ColliderShape shape() const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

// Height runs tip to tip, hemispheres included; the radius scales with the
// larger of the two axes across the capsule's direction.
class CapsuleCollider final : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void setCenter(const Vector3& center);
  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  // 0, 1, 2: along X, Y, Z.
  int direction() const { return direction_; }
  void setDirection(int direction);
  engine::ColliderShape shape() const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// Static triangle geometry registered under a name (engine/core/mesh_geometry.h)
// before the collider first joins the world; a missing name is reported once.
// Always static, even under a Rigidbody: moved by code, it is re-placed.
class MeshCollider final : public Collider {
 public:
  const std::string& mesh() const { return mesh_; }
  void setMesh(const std::string& geometryName);
  engine::ColliderShape shape() const override;

 private:
  std::string mesh_;
};

// A capsule moved only by Move: it slides along walls, climbs steps up to
// stepOffset and never falls by itself. Other bodies meet it as a static
// capsule.
class CharacterController final : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void setCenter(const Vector3& center);
  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  float slopeLimit = 45.0f;  // steeper surfaces are walls
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;  // gap kept to surfaces
  float minMoveDistance = 0.001f;

  // Moves by `motion`, stopping at and sliding along what it meets.
  CollisionFlags Move(Vector3 motion);
  bool isGrounded() const { return HasAny(flags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return flags_; }
  // The distance covered by the last Move over the frame time.
  Vector3 velocity() const { return velocity_; }

  engine::ColliderShape shape() const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_;
};

// ---------------------------------------------------------------------------

// A simulated body. Forces, impulses and velocity changes act at the next
// physics step. A kinematic body ignores forces and contacts, moves only when
// placed and still pushes dynamic bodies. Deactivating its object takes it out
// of the world until it is active again.
class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void setMass(float mass);
  // Fraction of velocity lost per second (1/s): each step keeps (1 - drag * dt).
  float drag() const { return drag_; }
  void setDrag(float drag);
  // The same for angular velocity (1/s).
  float angularDrag() const { return angular_drag_; }
  void setAngularDrag(float drag);
  bool useGravity() const { return use_gravity_; }
  void setUseGravity(bool use);
  bool isKinematic() const { return is_kinematic_; }
  void setIsKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  void setConstraints(RigidbodyConstraints constraints);
  bool freezeRotation() const;
  void setFreezeRotation(bool freeze);
  CollisionDetectionMode collisionDetectionMode() const { return detection_; }
  void setCollisionDetectionMode(CollisionDetectionMode mode);

  Vector3 velocity() const;
  void setVelocity(Vector3 velocity);
  // Radians per second about world axes (not degrees).
  Vector3 angularVelocity() const;
  void setAngularVelocity(Vector3 velocity);

  // In the object's local axes. Until set, the volume-weighted centre of the
  // body's colliders.
  Vector3 centerOfMass() const;
  void setCenterOfMass(Vector3 local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  // The body's placement (its object's). Setting it teleports.
  Vector3 position() const;
  void setPosition(Vector3 position);
  Quaternion rotation() const;
  void setRotation(Quaternion rotation);
  // Placed at the next step; a kinematic body sweeps there and pushes.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // `force` in the object's local axes.
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  // `torque` in the object's local axes.
  void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  // A push away from `position`, applied at the centre of mass. Measured from
  // the closest point of the body's colliders (the centre of mass when the
  // position is inside one or there are none): nothing beyond `radius`,
  // linear fall-off inside it, full force with a radius of 0. The direction
  // is taken from a point `upwardsModifier` below `position`.
  void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // The engine's side of this body, of a type only the engine defines.
  engine::RigidbodyState& engineState() const { return *engine_state_; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // `rebuild`: the body must be built again rather than updated in place.
  void SettingsChanged(bool rebuild = false);

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angular_drag_ = 0.05f;
  bool use_gravity_ = true;
  bool is_kinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
  std::unique_ptr<engine::RigidbodyState> engine_state_;
};

// ---------------------------------------------------------------------------
// Results and notifications.

class RaycastHit {
 public:
  RaycastHit() = default;
  RaycastHit(Collider* collider, Vector3 point, Vector3 normal, float distance)
      : collider_(collider), point_(point), normal_(normal), distance_(distance) {}

  // Null for an empty entry.
  Collider* collider() const { return collider_.get(); }
  Rigidbody* rigidbody() const;
  // The body's object's transform, or the collider's.
  Transform* transform() const;
  Vector3 point() const { return point_; }
  Vector3 normal() const { return normal_; }
  float distance() const { return distance_; }

 private:
  Handle<Collider> collider_;
  Vector3 point_;
  Vector3 normal_;
  float distance_ = 0.0f;
};

// One point where two colliders touch; the normal points toward the receiver.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a contact notification tells about the other side. Valid during the
// notification only.
class Collision {
 public:
  Collision(Collider& other, std::span<const ContactPoint> contacts, Vector3 relative_velocity);

  Collider* collider() const { return collider_; }
  Rigidbody* rigidbody() const { return rigidbody_; }
  // The other body's object, or the other collider's when it has no body.
  GameObject& gameObject() const { return *game_object_; }
  Transform& transform() const;
  std::span<const ContactPoint> contacts() const { return contacts_; }
  int contactCount() const { return static_cast<int>(contacts_.size()); }
  const ContactPoint& GetContact(int index) const { return contacts_[static_cast<std::size_t>(index)]; }
  // The other side's velocity minus this side's, before the step.
  Vector3 relativeVelocity() const { return relative_velocity_; }

 private:
  Collider* collider_;
  Rigidbody* rigidbody_;
  GameObject* game_object_;
  std::span<const ContactPoint> contacts_;
  Vector3 relative_velocity_;
};

// ---------------------------------------------------------------------------
// Queries against the current physics world. Layer masks select the layers of
// the colliders' objects. Placements moved by code count from the next step
// (or after SyncTransforms); colliders added or removed count at once.

class Physics {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int AllLayers = ~0;
  static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static Vector3 gravity();
  static void setGravity(Vector3 gravity);
  // What UseGlobal means: true hits triggers.
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool hit);

  // Nearest hit. A ray that starts inside a collider does not report it.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // One hit per collider, nearest first.
  static std::vector<RaycastHit> RaycastAll(
      Vector3 origin, Vector3 direction, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Nearest hit of a swept sphere; colliders it overlaps at the start are
  // not reported.
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider the swept shape meets, at most results.size() of them, in
  // no promised order; the count is returned. Colliders overlapping at the
  // start are reported at distance 0 with the normal against the direction
  // and a zero point. Nothing is allocated.
  static int SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction,
                                std::span<RaycastHit> results, float maxDistance = kInfinity,
                                int layerMask = DefaultRaycastLayers,
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The capsule runs between the centres of its two end spheres.
  static int CapsuleCastNonAlloc(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                 std::span<RaycastHit> results, float maxDistance = kInfinity,
                                 int layerMask = DefaultRaycastLayers,
                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders touching or inside the sphere, in creation order.
  static std::vector<Collider*> OverlapSphere(
      Vector3 position, float radius, int layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                   int layerMask = AllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The two colliders pass through each other and tell nothing, until either
  // leaves the world (disabled, or its object deactivated).
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& a, const Collider& b);
  // The collision matrix of layers 0..31 (all pairs collide at first).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // Copies placements moved by code into the world now rather than at the
  // next step.
  static void SyncTransforms();
};
