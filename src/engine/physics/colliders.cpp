// The collider components: their fields, bounds and nearest points, and the
// calls that take them into and out of the physics world.

#include "engine/physics/collider_shapes.h"
#include "engine/physics/physics_world.h"
#include "platform/game_object.h"
#include "platform/transform.h"

using engine::PhysicsWorld;

namespace {
// Numbers rise and are not reused after a collider is destroyed. The counter is a plain static, so
// colliders must not be created on several threads at once.
std::uint64_t NextCreationOrder() {
  static std::uint64_t next = 1;
  return next++;
}
}  // namespace

Collider::Collider()
    : engine_state_(std::make_unique<engine::ColliderState>()), creation_order_(NextCreationOrder()) {}

Collider::~Collider() {
  // A collider destroyed while it still has a record must leave the world, which would otherwise
  // keep hold of a dead object. The derived part is already gone here, so Detach cannot rely on
  // shape().
  if (engine_state_->record) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Detach(*this);
  }
}

void Collider::OnEnabled() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Attach(*this);
}

void Collider::OnDisabled() {
  if (!engine_state_->record) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Detach(*this);
}

void Collider::ShapeChanged() {
  // Without a record there is nothing to update: the new value waits in its field until shape() is
  // next asked.
  if (!engine_state_->record) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->ShapeChanged(*this);
}

void Collider::setIsTrigger(bool trigger) {
  if (trigger == is_trigger_) return;
  is_trigger_ = trigger;
  ShapeChanged();
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  // Worked out from the transform as it is now, so it follows a move at once, whether or not the
  // collider is in the physics world.
  return engine::WorldBounds(engine::ShapeOf(*this), t.position(), t.rotation());
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
  const Transform& t = transform();
  return engine::ClosestPoint(engine::ShapeOf(*this), t.position(), t.rotation(), position);
}

Rigidbody* Collider::attachedRigidbody() const {
  // The record's owner counts only while neither flag asks for an update; otherwise the search
  // below answers from the object tree.
  if (const engine::ColliderRecord* record = engine_state_->record;
      record && !record->needs_owner && !record->needs_shape)
    return record->owner ? record->owner->rigidbody : nullptr;
  // When its record cannot answer, a mesh collider reports no body, even with one on a parent.
  if (dynamic_cast<const MeshCollider*>(this)) return nullptr;
  // Starts at the collider's own object and climbs, so the nearest body wins. A disabled or
  // inactive body is passed over and the climb goes on.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>(); body && body->isActiveAndEnabled())
      return body;
  }
  return nullptr;
}

// --- the shapes -----------------------------------------------------------------

using Kind = engine::ColliderShape::Kind;

void BoxCollider::setCenter(const Vector3& center) {
  // Here and in the other setters the field is written first, so that shape() already gives the
  // new value when the world is told.
  center_ = center;
  ShapeChanged();
}

void BoxCollider::setSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

engine::ColliderShape BoxCollider::shape() const {
  engine::ColliderShape s;
  s.kind = Kind::Box;
  s.center = center_;
  s.size = size_;
  return s;
}

void SphereCollider::setCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

engine::ColliderShape SphereCollider::shape() const {
  engine::ColliderShape s;
  s.kind = Kind::Sphere;
  s.center = center_;
  s.radius = radius_;
  return s;
}

void CapsuleCollider::setCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::setDirection(int direction) {
  // Kept as given; ScaleShape clamps it to 0..2 later, so 5 acts as 2, the z axis.
  direction_ = direction;
  ShapeChanged();
}

engine::ColliderShape CapsuleCollider::shape() const {
  engine::ColliderShape s;
  s.kind = Kind::Capsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

void MeshCollider::setMesh(const std::string& geometryName) {
  mesh_ = geometryName;
  ShapeChanged();
}

engine::ColliderShape MeshCollider::shape() const {
  engine::ColliderShape s;
  s.kind = Kind::Mesh;
  // Points at this collider's own string, so the description must not outlive the collider.
  s.mesh = &mesh_;
  return s;
}

// --- results --------------------------------------------------------------------

Rigidbody* RaycastHit::rigidbody() const {
  const Collider* c = collider();
  return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  // The body comes first: a hit on a child collider reports the transform of the body that carries
  // it, and the collider's own only when there is no body.
  if (Rigidbody* body = rigidbody()) return &body->transform();
  const Collider* c = collider();
  return c ? &c->transform() : nullptr;
}

// The body is looked up once, here, so a later change of attachment does not show in this
// collision. `game_object_` is chosen from `rigidbody_`, which must therefore stay declared before
// it, since members are initialised in declaration order.
Collision::Collision(Collider& other, std::span<const ContactPoint> contacts, Vector3 relative_velocity)
    : collider_(&other),
      rigidbody_(other.attachedRigidbody()),
      game_object_(rigidbody_ ? &rigidbody_->gameObject() : &other.gameObject()),
      contacts_(contacts),
      relative_velocity_(relative_velocity) {}

Transform& Collision::transform() const { return game_object_->transform(); }
