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
// Keeps the divisions by mass finite, and keeps a dynamic body from reaching mass 0, which Bullet
// takes as immovable.
constexpr float kSmallestMass = 1e-7f;

// Null while out of the world, and also between joining it and the first BuildBody; callers then
// fall back on the values in engine_state_.
btRigidBody* Live(const engine::BodyRecord* record) { return record ? record->body.get() : nullptr; }
}  // namespace

Rigidbody::Rigidbody() : engine_state_(std::make_unique<engine::RigidbodyState>()) {}

// A component destroyed while still attached detaches here, or its record would keep pointing at
// it.
Rigidbody::~Rigidbody() {
  if (engine_state_->record) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Detach(*this);
  }
}

void Rigidbody::OnEnabled() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Attach(*this);
}

void Rigidbody::OnDisabled() {
  if (!engine_state_->record) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Detach(*this);
}

// Without a record there is nothing to tell: BuildBody reads the settings from the component when
// it joins. Setters pass `rebuild` when the kinematic state or centre of mass changes, as new
// settings alone would not move the body's frame.
void Rigidbody::SettingsChanged(bool rebuild) {
  if (!engine_state_->record) return;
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
  // Setting the same value again would otherwise cost a full rebuild.
  if (kinematic == is_kinematic_) return;
  is_kinematic_ = kinematic;
  SettingsChanged(true);
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  SettingsChanged();
}

// Every rotation bit must be set; a body frozen about one axis only gives false.
bool Rigidbody::freezeRotation() const {
  return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}

// Unfreezing clears all rotation bits, including an axis that was frozen on its own; position bits
// stay. The spin is zeroed separately, since ApplySettings leaves current velocity alone.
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
  // Once built, Bullet's value counts, as it includes gravity, drag and contacts; the stored one
  // is what code last set.
  const btRigidBody* body = Live(engine_state_->record);
  return body ? engine::FromBt(body->getLinearVelocity()) : engine_state_->velocity;
}

void Rigidbody::setVelocity(Vector3 velocity) {
  // Stored even when there is no Bullet body yet, so that the first BuildBody starts from it.
  engine_state_->velocity = velocity;
  if (btRigidBody* body = Live(engine_state_->record)) {
    body->setLinearVelocity(engine::ToBt(velocity) * body->getLinearFactor());
    // A sleeping body would not move with its new speed, so it is woken; setting zero lets it
    // sleep on.
    if (velocity.sqrMagnitude() > 0.0f) body->activate();
  }
}

Vector3 Rigidbody::angularVelocity() const {
  const btRigidBody* body = Live(engine_state_->record);
  return body ? engine::FromBt(body->getAngularVelocity()) : engine_state_->angular_velocity;
}

void Rigidbody::setAngularVelocity(Vector3 velocity) {
  engine_state_->angular_velocity = velocity;
  if (btRigidBody* body = Live(engine_state_->record)) {
    body->setAngularVelocity(engine::ToBt(velocity) * body->getAngularFactor());
    if (velocity.sqrMagnitude() > 0.0f) body->activate();
  }
}

Vector3 Rigidbody::centerOfMass() const {
  // A centre set by code wins and is readable at once; otherwise it is the one from the last
  // BuildBody, or zero outside the world.
  if (engine_state_->center_of_mass) return *engine_state_->center_of_mass;
  return engine_state_->record ? engine_state_->record->center_of_mass : Vector3::zero();
}

void Rigidbody::setCenterOfMass(Vector3 local) {
  engine_state_->center_of_mass = local;
  SettingsChanged(true);
}

void Rigidbody::ResetCenterOfMass() {
  engine_state_->center_of_mass.reset();
  SettingsChanged(true);
}

// Turned and moved with the object but not scaled, matching how BuildBody measures the centre.
Vector3 Rigidbody::worldCenterOfMass() const {
  return transform().position() + transform().rotation() * centerOfMass();
}

Vector3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::setPosition(Vector3 position) { transform().setPosition(position); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::setRotation(Quaternion rotation) { transform().setRotation(rotation); }

// Only notes the target: nothing moves here, and a second call before it is used replaces the
// first.
void Rigidbody::MovePosition(Vector3 position) {
  engine_state_->move_position = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  engine_state_->move_rotation = rotation;
}

// --- forces ---------------------------------------------------------------------

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // Dropped rather than saved up: a push on a kinematic or inactive body does not take effect
  // later when that changes.
  if (is_kinematic_ || !gameObject().activeInHierarchy()) return;
  switch (mode) {
    case ForceMode::Force:
      // All modes end up as one change of velocity. With mass 2 and a step of 0.02 s, a value of
      // 10 adds 0.1 as Force, 0.2 as Acceleration, 5 as Impulse and 10 as VelocityChange. The mass
      // is the one at the time of the call; a later setMass does not alter what is pending.
      engine_state_->pending_velocity_change += force * (kStep / mass_);
      break;
    case ForceMode::Acceleration:
      engine_state_->pending_velocity_change += force * kStep;
      break;
    case ForceMode::Impulse:
      engine_state_->pending_velocity_change += force / mass_;
      break;
    case ForceMode::VelocityChange:
      engine_state_->pending_velocity_change += force;
      break;
  }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
  // Uses the object's rotation now, so turning it before the step does not turn the force.
  AddForce(transform().rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (is_kinematic_ || !gameObject().activeInHierarchy()) return;
  switch (mode) {
    case ForceMode::Force:
      // Unlike mass, inertia depends on shape and orientation, so Force and Impulse are summed as
      // impulse and not yet divided. The other two modes ignore inertia and go into a separate
      // sum.
      engine_state_->pending_angular_impulse += torque * kStep;
      break;
    case ForceMode::Impulse:
      engine_state_->pending_angular_impulse += torque;
      break;
    case ForceMode::Acceleration:
      engine_state_->pending_angular_change += torque * kStep;
      break;
    case ForceMode::VelocityChange:
      engine_state_->pending_angular_change += torque;
      break;
  }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
  AddTorque(transform().rotation() * torque, mode);
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world || !engine_state_->record || is_kinematic_) return;
  // Brings solids up to date with colliders that joined or left, so the loop below does not meet
  // one whose component is gone. The record is looked up again afterwards.
  world->SyncRegistrations();
  if (!engine_state_->record) return;
  // Also the answer for a body without solids.
  Vector3 nearest = worldCenterOfMass();
  float best = Math::Infinity;
  for (const engine::ColliderRecord* solid : engine_state_->record->solids) {
    const Transform& t = solid->collider->transform();
    const Vector3 p =
        engine::ClosestPoint(engine::ShapeOf(*solid->collider), t.position(), t.rotation(), position);
    // Squared, which is enough for finding the smallest.
    const float distance = (p - position).sqrMagnitude();
    // The blast lies in or on this collider, so the closest point gives no direction to push in;
    // the centre of mass is used instead and no other collider can be nearer.
    if (distance == 0.0f) {
      nearest = worldCenterOfMass();
      break;
    }
    if (distance < best) {
      best = distance;
      nearest = p;
    }
  }
  // Passed on as a plain force, so an explosion adds no torque, and AddForce's own conditions
  // apply.
  if (const auto push = engine::ExplosionPush(force, position, radius, upwardsModifier, nearest))
    AddForce(*push, mode);
}

void Rigidbody::Sleep() {
  // Kinematic bodies are left out, as they are kept in a state that does not sleep. Forces already
  // pending are not cleared.
  if (btRigidBody* body = Live(engine_state_->record); body && !is_kinematic_) {
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  // Forced, because Bullet otherwise ignores the call for kinematic bodies.
  if (btRigidBody* body = Live(engine_state_->record)) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* body = Live(engine_state_->record);
  // A body not yet built counts as awake.
  return body && !body->isActive();
}
