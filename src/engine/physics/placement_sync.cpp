// Placements between our objects and Bullet's: what code moved goes in before
// a step, what the simulation moved comes out after it.
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider_shapes.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/placement.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace engine {

namespace {

// The body's own colliders move with its object; the others sit on children.
bool OnBodyObject(const ColliderRecord& record, const BodyRecord& body) {
  // Identity is what counts here, so the addresses of the two game objects are compared.
  return &record.collider->gameObject() == &body.rigidbody->gameObject();
}

// Walks the triggers' tree along a fast body's ray: each trigger the body may
// touch and the ray meets is a crossing.
struct CrossingRay : btDbvt::ICollide, btCollisionWorld::RayResultCallback {
  // The mover, the rules and the tracker are held by reference, so they must outlive the walk.
  // Both ends get an identity rotation because the ends of a ray are bare points.
  CrossingRay(const ColliderRecord& mover, const btVector3& from, const btVector3& to,
              const CollisionRules& rules, ContactTracker& contacts)
      : mover_(mover), from_(btMatrix3x3::getIdentity(), from), to_(btMatrix3x3::getIdentity(), to),
        rules_(rules), contacts_(contacts) {}

  // The tree calls this for each leaf whose bounds the ray meets. The rules are asked before the
  // shape test so that a pair that may not touch costs no geometry.
  void Process(const btDbvtNode* leaf) override {
    auto* trigger = static_cast<ColliderRecord*>(leaf->data);
    if (!rules_.Touch(mover_, *trigger)) return;
    btCollisionObject* object = trigger->object.get();
    btCollisionWorld::rayTestSingle(from_, to_, object, object->getCollisionShape(),
                                    object->getWorldTransform(), *this);
  }
  // The closest fraction goes back unlowered, so a near trigger does not hide one behind it. The
  // record can be dereferenced because FindCrossedTriggers inserts a trigger only if its object
  // maps back to it.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool) override {
    contacts_.AddCrossing(mover_, *SimpleRecordOf(result.m_collisionObject));
    return m_closestHitFraction;
  }

 private:
  const ColliderRecord& mover_;
  const btTransform from_, to_;
  const CollisionRules& rules_;
  ContactTracker& contacts_;
};
}  // namespace

// Bodies and colliders need their Bullet objects before they can be placed, hence the first pass.
// Placing may find a changed scale or owner and set needs_owner, which the second pass settles
// before the step.
void PhysicsWorld::SyncTransforms() {
  SyncRegistrations();
  for (auto& body : bodies_) SyncBody(*body);
  for (auto& record : colliders_) SyncStatic(*record);
  SyncRegistrations();
}

void PhysicsWorld::SyncBody(BodyRecord& body) {
  if (!body.body || !body.rigidbody) return;
  const Transform& t = body.rigidbody->transform();
  btRigidBody& b = *body.body;
  // The version tells a move made by code from one the simulation made: WriteBack records the
  // version it leaves behind, so its own writes are not seen here.
  if (t.version() != body.seen_version) {
    Changed();
    b.setWorldTransform(BodyFrame(t, body.center_of_mass));
    // A kinematic body keeps its previous placement: Bullet pushes along the move.
    if (body.dynamic()) {
      // For a dynamic body the move is a jump, not motion, so the interpolation placement jumps
      // too. It is woken since a sleeping body would hang where it was put.
      b.setInterpolationWorldTransform(b.getWorldTransform());
      b.activate();
    }
    dynamics_.updateSingleAabb(&b);
    body.seen_version = t.version();
  }
  // Colliders moved against their body (animated parts) take their new place
  // in it; a change of scale or of owner rebuilds it.
  bool compound_moved = false;
  for (auto* list : {&body.solids, &body.triggers}) {
    // The index of a solid is also its child index in the compound, so the order of the list and
    // of the children must agree.
    for (std::size_t i = 0; i < list->size(); ++i) {
      ColliderRecord& record = *(*list)[i];
      const Transform& own = *record.transform;
      if (own.version() == record.seen_version) continue;
      record.seen_version = own.version();
      Changed();
      const bool same_scale = own.lossyScale() == record.built_scale;
      if (OnBodyObject(record, body) && same_scale) continue;
      // Scale is built into the shape, and a lone solid without a compound has no child to shift,
      // so these cases go through registration again, as does a change of owner.
      if (!same_scale || OwnerFor(record) != &body || (list == &body.solids && !body.compound)) {
        record.needs_owner = true;
        registrations_changed_ = true;
        continue;
      }
      // The body's frame was refreshed above, so this is the collider's pose as the body sees it:
      // with an unturned body at x = 10 and the collider at x = 12, local is x = 2.
      record.local = b.getWorldTransform().inverse() * ShapePose(*record.collider, ShapeOf(*record.collider));
      if (list == &body.solids) {
        body.compound->updateChildTransform(static_cast<int>(i), record.local, false);
        compound_moved = true;
      }
    }
  }
  // The children were updated without refreshing the compound's bounds, so that is done once here,
  // and before the world bounds that derive from them.
  if (compound_moved) {
    body.compound->recalculateLocalAabb();
    dynamics_.updateSingleAabb(&b);
  }
  PlaceFollowers(body);
}

void PhysicsWorld::SyncStatic(ColliderRecord& record) {
  // Colliders with an owner are skipped, since SyncBody places them through their body.
  if (!record.collider || record.owner || !record.placed) return;
  const Transform& t = *record.transform;
  if (t.version() == record.seen_version) return;
  record.seen_version = t.version();
  Changed();
  // An owner found for a collider that had none means it now belongs to a body and must leave its
  // place as a separate object.
  if (!(t.lossyScale() == record.built_scale) || OwnerFor(record)) {
    record.needs_owner = true;
    registrations_changed_ = true;
    return;
  }
  record.object->setWorldTransform(ShapePose(*record.collider, ShapeOf(*record.collider)));
  dynamics_.updateSingleAabb(record.object.get());
}

// Places a single collider without waiting for the next full sync. One that a body owns is left
// where it is, because SyncStatic passes over it.
void PhysicsWorld::PlaceNow(Collider& collider) {
  SyncRegistrations();
  if (ColliderRecord* record = collider.engineState().record) SyncStatic(*record);
  SyncRegistrations();
}

void PhysicsWorld::PlaceFollowers(BodyRecord& body) {
  if (body.triggers.empty()) return;
  Changed();
  const btTransform& frame = body.body->getWorldTransform();
  for (ColliderRecord* trigger : body.triggers) {
    // An object without a broadphase handle is not in the Bullet world and has no bounds to
    // update.
    if (!trigger->object || !trigger->object->getBroadphaseHandle()) continue;
    trigger->object->setWorldTransform(frame * trigger->local);
    dynamics_.updateSingleAabb(trigger->object.get());
  }
}

// A requested move goes to the Transform, not to Bullet: its new version makes SyncBody carry it
// over, so this has to run before that sync.
void PhysicsWorld::ApplyPendingMotion(BodyRecord& body) {
  if (!body.body || !body.rigidbody) return;
  Rigidbody& rigidbody = *body.rigidbody;
  RigidbodyState& state = rigidbody.engineState();
  Transform& t = rigidbody.transform();
  if (state.move_position && state.move_rotation) {
    t.SetPositionAndRotation(*state.move_position, *state.move_rotation);
  } else if (state.move_position) {
    t.setPosition(*state.move_position);
  } else if (state.move_rotation) {
    t.setRotation(*state.move_rotation);
  }
  state.move_position.reset();
  state.move_rotation.reset();

  // The requests are copied and cleared before the checks below, so a body that is not dynamic
  // drops them instead of keeping them for later.
  const Vector3 dv = state.pending_velocity_change;
  const Vector3 angular_impulse = state.pending_angular_impulse;
  const Vector3 dw = state.pending_angular_change;
  state.pending_velocity_change = state.pending_angular_impulse = state.pending_angular_change =
      Vector3::zero();
  if (!body.dynamic()) return;
  // With nothing to apply, return before activate, which would keep a resting body awake.
  if (dv == Vector3::zero() && angular_impulse == Vector3::zero() && dw == Vector3::zero()) return;
  btRigidBody& b = *body.body;
  b.setLinearVelocity(b.getLinearVelocity() + ToBt(dv) * b.getLinearFactor());
  // The impulse is divided by the inertia while the change is added as it is. The factors work per
  // axis, so a factor of 0 leaves that axis unchanged.
  const btVector3 turn = b.getInvInertiaTensorWorld() * ToBt(angular_impulse) + ToBt(dw);
  b.setAngularVelocity(b.getAngularVelocity() + turn * b.getAngularFactor());
  b.activate();
}

void PhysicsWorld::WriteBack(BodyRecord& body) {
  if (!body.body || !body.rigidbody || !body.dynamic() || !body.body->isActive()) return;
  Rigidbody& rigidbody = *body.rigidbody;
  Transform& t = rigidbody.transform();
  const btTransform& frame = body.body->getWorldTransform();
  if (rigidbody.freezeRotation()) {
    // Bullet's origin is the center of mass. With the center at (0, 1, 0), an unturned frame at
    // height 5 puts the object at height 4. The frozen rotation is kept as it stands, not read
    // back from Bullet.
    t.setPosition(FromBt(frame.getOrigin()) - t.rotation() * body.center_of_mass);
  } else {
    const Quaternion rotation = FromBt(frame.getRotation());
    t.SetPositionAndRotation(FromBt(frame.getOrigin()) - rotation * body.center_of_mass, rotation);
  }
  // Without these versions the next SyncBody would take the simulation's move for one made by code
  // and wake the body each time, so it could not come to rest.
  body.seen_version = t.version();
  for (auto* list : {&body.solids, &body.triggers}) {
    for (ColliderRecord* record : *list) record->seen_version = record->transform->version();
  }
  PlaceFollowers(body);
}

// A level holds a handful of triggers among hundreds of colliders: a tree of
// the triggers alone, rebuilt each step, spares every fast body's ray the walk
// through all the rest.
void PhysicsWorld::FindCrossedTriggers() {
  trigger_tree_.clear();
  for (auto& record : colliders_) {
    if (!record->trigger || !record->object || SimpleRecordOf(record->object.get()) != record.get()) continue;
    if (const btBroadphaseProxy* proxy = record->object->getBroadphaseHandle())
      trigger_tree_.insert(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), record.get());
  }
  if (trigger_tree_.empty()) return;
  for (auto& body : bodies_) {
    // A crossing names one moving collider, so bodies with several solids are passed over.
    if (!body->body || !body->dynamic() || body->solids.size() != 1) continue;
    const btRigidBody& b = *body->body;
    const float threshold = b.getCcdMotionThreshold();
    const btVector3& to = b.getWorldTransform().getOrigin();
    // Squares are compared to spare a root: with a threshold of 0.5, a move of 0.3 gives 0.09
    // against 0.25 and is skipped. A threshold of zero or less turns the check off.
    if (threshold <= 0.0f || (to - body->origin_before_step).length2() <= threshold * threshold) continue;
    CrossingRay crossing(*body->solids.front(), body->origin_before_step, to, rules_, contacts_);
    btDbvt::rayTest(trigger_tree_.m_root, body->origin_before_step, to, crossing);
  }
}

}  // namespace engine
