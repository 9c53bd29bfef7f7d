/*
 * Runs Bullet for one engine world and links game components to Bullet objects through collider
 * and body records. Joining, leaving and changing a component mostly just edits its record and
 * sets a flag; SyncRegistrations acts on the flags at the start of a step. Components point to
 * their records and the records point back, so both ends must be cleared when either side goes.
 * Step fixes the order: registrations, pending motion, placements, simulation, write-back, then
 * notifications.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/base/services.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace engine {

namespace {
// Held by Services, so the current world belongs to the current Services instance. The pointer
// does not own the world.
struct CurrentPhysics {
  PhysicsWorld* world = nullptr;
};
PhysicsWorld*& CurrentSlot() { return Services::Current().Get<CurrentPhysics>().world; }
}  // namespace

// The dispatcher and the dynamics world keep the addresses of other members, so those must be
// declared before them in the class: they are then built earlier and destroyed later.
PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      alive_(std::make_shared<PhysicsWorld*>(this)),
      dispatcher_(&configuration_, rules_),
      dynamics_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
  // Set before any object is added, so no pair is formed without the filter.
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&pair_filter_);
  dynamics_.setGravity(ToBt(gravity_));
  // Only what moves needs new bounds each step; placing a static collider
  // updates its own.
  dynamics_.setForceUpdateAllAabbs(false);
  // Bodies write their own placements after a step; no interpolation.
  dynamics_.setSynchronizeAllMotionStates(false);
  overlap_scratch_.reserve(64);
  candidate_scratch_.reserve(64);
  // The callback holds its own share of the flag and may outlive this object. The destructor nulls
  // the pointer inside, after which the stage does nothing.
  world.SetStage(Stage::Physics, [alive = alive_] {
    if (*alive) (*alive)->Step();
  });
  Changed();
  CurrentSlot() = this;
}

PhysicsWorld::~PhysicsWorld() {
  *alive_ = nullptr;
  // A newer world may have taken the slot: if B was made after A, destroying A must leave B
  // current.
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
  contacts_.Clear();
  for (auto& body : bodies_) {
    RemoveBodyFromWorld(*body);
    if (body->rigidbody) body->rigidbody->engineState().record = nullptr;
  }
  for (auto& record : colliders_) {
    // An object has a broadphase handle only while it is in the Bullet world; the others need no
    // removal.
    if (record->object && record->object->getBroadphaseHandle())
      dynamics_.removeCollisionObject(record->object.get());
    if (record->collider) record->collider->engineState().record = nullptr;
  }
  bodies_.clear();
  colliders_.clear();
}

PhysicsWorld* PhysicsWorld::Current() { return CurrentSlot(); }

void PhysicsWorld::Changed() {
  // One counter serves all worlds, so no two share a stamp: A takes 1, B takes 2, and A's next
  // change takes 3.
  static std::uint64_t last = 0;
  changes_ = ++last;
}

// --- joining and leaving ------------------------------------------------------

void PhysicsWorld::Attach(Collider& collider) {
  auto record = std::make_unique<ColliderRecord>();
  record->collider = &collider;
  record->transform = &collider.transform();
  record->game_object = &collider.gameObject();
  record->id = next_id_++;
  record->order = collider.creationOrder();
  record->rules = &rules_;
  record->trigger = collider.isTrigger();
  // The raw pointer stays good when colliders_ grows, because the vector moves the unique_ptr and
  // not the record.
  collider.engineState().record = record.get();
  colliders_.push_back(std::move(record));
  registrations_changed_ = true;
}

void PhysicsWorld::Detach(Collider& collider) {
  // A reference to the component's own pointer, so setting it to null below also makes a second
  // Detach return early.
  ColliderRecord*& record = collider.engineState().record;
  if (!record) return;
  rules_.Forget(*record);
  // The record stays in the list without a collider until the registration pass drops it.
  record->collider = nullptr;
  record = nullptr;
  registrations_changed_ = true;
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
  ColliderRecord* record = collider.engineState().record;
  if (!record) return;
  record->needs_shape = true;
  record->trigger = collider.isTrigger();
  registrations_changed_ = true;
}

void PhysicsWorld::Attach(Rigidbody& rigidbody) {
  auto record = std::make_unique<BodyRecord>();
  record->rigidbody = &rigidbody;
  record->id = next_id_++;
  rigidbody.engineState().record = record.get();
  bodies_.push_back(std::move(record));
  // Colliders at or below it may now belong to it.
  for (Collider* collider : rigidbody.gameObject().GetComponentsInChildren<Collider>()) {
    // Colliders that are not attached have no record and are passed over.
    if (ColliderRecord* r = collider->engineState().record) r->needs_owner = true;
  }
  registrations_changed_ = true;
}

void PhysicsWorld::Detach(Rigidbody& rigidbody) {
  RigidbodyState& state = rigidbody.engineState();
  BodyRecord* record = state.record;
  if (!record) return;
  if (record->body) {
    // Saved to the component because the Bullet body will go, and the velocities with it.
    state.velocity = FromBt(record->body->getLinearVelocity());
    state.angular_velocity = FromBt(record->body->getAngularVelocity());
  }
  // Forces wait for a step of the world the body is in; out of it they lapse.
  state.pending_velocity_change = state.pending_angular_impulse = state.pending_angular_change =
      Vector3::zero();
  state.move_position.reset();
  state.move_rotation.reset();
  record->rigidbody = nullptr;
  state.record = nullptr;
  registrations_changed_ = true;
}

// Sets one flag and leaves the other, so a rebuild already asked for is not lost when a lesser
// change follows.
void PhysicsWorld::SettingsChanged(Rigidbody& rigidbody, bool rebuild) {
  BodyRecord* record = rigidbody.engineState().record;
  if (!record) return;
  (rebuild ? record->needs_build : record->needs_settings) = true;
  registrations_changed_ = true;
}

// --- rules --------------------------------------------------------------------

void PhysicsWorld::setGravity(Vector3 gravity) {
  gravity_ = gravity;
  dynamics_.setGravity(ToBt(gravity));
  // Bullet hands new gravity only to bodies that are awake, so every body is marked to have its
  // settings applied again.
  for (auto& body : bodies_) body->needs_settings = true;
  registrations_changed_ = true;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  rules_.SetLayersIgnored(a, b, ignore);
  // Pairs keep what they found: let every pair look again under the new matrix.
  btOverlappingPairCache* pairs = broadphase_.getOverlappingPairCache();
  btBroadphasePairArray& array = pairs->getOverlappingPairArray();
  // Cleaning frees a pair's cached collision data but keeps the pair in the array, so the index
  // stays valid.
  for (int i = 0; i < array.size(); ++i) pairs->cleanOverlappingPair(array[i], &dispatcher_);
}

bool PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  ColliderRecord* record_a = a.engineState().record;
  ColliderRecord* record_b = b.engineState().record;
  if (!record_a || !record_b) {
    Log::Warning("IgnoreCollision needs two enabled colliders on active objects: '" + a.gameObject().path() +
                 "' and '" + b.gameObject().path() + "'");
    return false;
  }
  rules_.SetIgnored(*record_a, *record_b, ignore);
  ForgetPairContacts(*record_a, *record_b);
  // Resting bodies would not notice the change.
  for (const ColliderRecord* r : {record_a, record_b}) {
    if (r->owner && r->owner->body) r->owner->body->activate(true);
  }
  return true;
}

bool PhysicsWorld::Ignored(const Collider& a, const Collider& b) const {
  const ColliderRecord* record_a = a.engineState().record;
  const ColliderRecord* record_b = b.engineState().record;
  return record_a && record_b && rules_.Ignored(*record_a, *record_b);
}

void PhysicsWorld::ForgetPairContacts(const ColliderRecord& a, const ColliderRecord& b) {
  // A solid collider on a body is represented in Bullet by that body; a trigger or a static
  // collider has an object of its own.
  const auto object_of = [](const ColliderRecord& r) -> btCollisionObject* {
    if (r.owner && r.owner->body && !r.trigger) return r.owner->body.get();
    return r.object.get();
  };
  btCollisionObject* oa = object_of(a);
  btCollisionObject* ob = object_of(b);
  if (!oa || !ob || !oa->getBroadphaseHandle() || !ob->getBroadphaseHandle()) return;
  btOverlappingPairCache* pairs = broadphase_.getOverlappingPairCache();
  if (btBroadphasePair* pair = pairs->findPair(oa->getBroadphaseHandle(), ob->getBroadphaseHandle()))
    pairs->cleanOverlappingPair(*pair, &dispatcher_);
}

// --- the step -----------------------------------------------------------------

void PhysicsWorld::Step() {
  Changed();
  SyncRegistrations();
  for (auto& body : bodies_) ApplyPendingMotion(*body);
  SyncTransforms();
  for (auto& body : bodies_) {
    if (!body->body) continue;
    // Kept now because the simulation overwrites both velocity and position.
    body->velocity_before_step = body->body->getLinearVelocity();
    body->origin_before_step = body->body->getWorldTransform().getOrigin();
  }
  const float dt = static_cast<float>(Clock::kFixedStep);
  // With 0 substeps Bullet advances once by exactly dt, with no time carried over between calls.
  dynamics_.stepSimulation(dt, 0, dt);
  for (auto& body : bodies_) WriteBack(*body);
  // A second stamp, after the bodies have moved and before handlers run, so that nothing found
  // earlier in the step still counts as current.
  Changed();

  contacts_.Collect(dispatcher_, rules_);
  if (trigger_count_ > 0) FindCrossedTriggers();
  // Last, so handlers see every body in its final place for this step.
  contacts_.Deliver(world_);
}

}  // namespace engine
