// The Rigidbody component: settings carried into Bullet, forces held until the
// next step, and placement through its object.
#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider_shapes.h"
#include "engine/physics/explosion.h"
#include "engine/physics/physics_world.h"
#include "platform/game_object.h"
#include "platform/transform.h"

using engine::PhysicsWorld;

namespace {
constexpr float kStep = static_cast<float>(engine::Clock::kFixedStep);
constexpr float kSmallestMass = 1e-7f;

btRigidBody* Live(const engine::BodyRecord* record) { return record ? record->body.get() : nullptr; }
}  // namespace

Rigidbody::~Rigidbody() {
  if (record_) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Detach(*this);
  }
}

void Rigidbody::OnEnabled() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Attach(*this);
}

void Rigidbody::OnDisabled() {
  if (!record_) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Detach(*this);
}

void Rigidbody::SettingsChanged(bool rebuild) {
  if (!record_) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SettingsChanged(*this, rebuild);
}

// --- settings -------------------------------------------------------------------

void Rigidbody::setMass(float mass) {
  mass_ = std::max(mass, kSmallestMass);
  SettingsChanged();
}

void Rigidbody::setDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  SettingsChanged();
}

void Rigidbody::setAngularDrag(float drag) {
  angular_drag_ = std::max(drag, 0.0f);
  SettingsChanged();
}

void Rigidbody::setUseGravity(bool use) {
  use_gravity_ = use;
  SettingsChanged();
}

void Rigidbody::setIsKinematic(bool kinematic) {
  if (kinematic == is_kinematic_) return;
  is_kinematic_ = kinematic;
  SettingsChanged(true);
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  SettingsChanged();
}

bool Rigidbody::freezeRotation() const {
  return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}

void Rigidbody::setFreezeRotation(bool freeze) {
  const int rotation = static_cast<int>(RigidbodyConstraints::FreezeRotation);
  const int bits = static_cast<int>(constraints_);
  setConstraints(static_cast<RigidbodyConstraints>(freeze ? bits | rotation : bits & ~rotation));
  if (freeze) setAngularVelocity(Vector3::zero());
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode mode) {
  detection_ = mode;
  SettingsChanged();
}

// --- motion ---------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
  const btRigidBody* body = Live(record_);
  return body ? engine::FromBt(body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vector3 velocity) {
  velocity_ = velocity;
  if (btRigidBody* body = Live(record_)) {
    body->setLinearVelocity(engine::ToBt(velocity) * body->getLinearFactor());
    if (velocity.sqrMagnitude() > 0.0f) body->activate();
  }
}

Vector3 Rigidbody::angularVelocity() const {
  const btRigidBody* body = Live(record_);
  return body ? engine::FromBt(body->getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::setAngularVelocity(Vector3 velocity) {
  angular_velocity_ = velocity;
  if (btRigidBody* body = Live(record_)) {
    body->setAngularVelocity(engine::ToBt(velocity) * body->getAngularFactor());
    if (velocity.sqrMagnitude() > 0.0f) body->activate();
  }
}

Vector3 Rigidbody::centerOfMass() const {
  if (explicit_center_of_mass_) return center_of_mass_;
  return record_ ? record_->center_of_mass : Vector3::zero();
}

void Rigidbody::setCenterOfMass(Vector3 local) {
  explicit_center_of_mass_ = true;
  center_of_mass_ = local;
  SettingsChanged(true);
}

void Rigidbody::ResetCenterOfMass() {
  explicit_center_of_mass_ = false;
  SettingsChanged(true);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  return transform().position() + transform().rotation() * centerOfMass();
}

Vector3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::setPosition(Vector3 position) { transform().setPosition(position); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::setRotation(Quaternion rotation) { transform().setRotation(rotation); }

void Rigidbody::MovePosition(Vector3 position) {
  has_move_position_ = true;
  move_position_ = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  has_move_rotation_ = true;
  move_rotation_ = rotation;
}

// --- forces ---------------------------------------------------------------------

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (is_kinematic_ || !gameObject().activeInHierarchy()) return;
  switch (mode) {
    case ForceMode::Force:
      pending_velocity_change_ += force * (kStep / mass_);
      break;
    case ForceMode::Acceleration:
      pending_velocity_change_ += force * kStep;
      break;
    case ForceMode::Impulse:
      pending_velocity_change_ += force / mass_;
      break;
    case ForceMode::VelocityChange:
      pending_velocity_change_ += force;
      break;
  }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
  AddForce(transform().rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (is_kinematic_ || !gameObject().activeInHierarchy()) return;
  switch (mode) {
    case ForceMode::Force:
      pending_angular_impulse_ += torque * kStep;
      break;
    case ForceMode::Impulse:
      pending_angular_impulse_ += torque;
      break;
    case ForceMode::Acceleration:
      pending_angular_change_ += torque * kStep;
      break;
    case ForceMode::VelocityChange:
      pending_angular_change_ += torque;
      break;
  }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
  AddTorque(transform().rotation() * torque, mode);
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world || !record_ || is_kinematic_) return;
  world->SyncRegistrations();
  if (!record_) return;
  Vector3 nearest = worldCenterOfMass();
  float best = Math::Infinity;
  for (const engine::ColliderRecord* solid : record_->solids) {
    const Transform& t = solid->collider->transform();
    const Vector3 p =
        engine::ClosestPoint(engine::ShapeOf(*solid->collider), t.position(), t.rotation(), position);
    const float distance = (p - position).sqrMagnitude();
    if (distance == 0.0f) {
      nearest = worldCenterOfMass();
      break;
    }
    if (distance < best) {
      best = distance;
      nearest = p;
    }
  }
  if (const auto push = engine::ExplosionPush(force, position, radius, upwardsModifier, nearest))
    AddForce(*push, mode);
}

void Rigidbody::Sleep() {
  if (btRigidBody* body = Live(record_); body && !is_kinematic_) {
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = Live(record_)) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* body = Live(record_);
  return body && !body->isActive();
}
