// Building and dropping the Bullet objects of colliders and bodies.
#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider_shapes.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/placement.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace engine {

namespace {
// Every object shares one broadphase group and mask; our own rules decide.
constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;

// Bullet keeps pow(1 - damping, dt) per step; we keep (1 - drag * dt).
float DampingFor(float drag) {
  // Solving pow(1 - damping, dt) = keep for damping gives 1 - keep^(1/dt). With a step of 0.02 s,
  // drag 5 keeps 0.9 per step, so damping is 1 - 0.9^50, about 0.995. Drag of 1/dt or more clamps
  // keep to 0 and stops the body within one step.
  const double dt = Clock::kFixedStep;
  const double keep = std::clamp(1.0 - static_cast<double>(drag) * dt, 0.0, 1.0);
  return static_cast<float>(1.0 - std::pow(keep, 1.0 / dt));
}

// Bullet multiplies motion by this per axis, so a frozen axis gets 0 and a free one 1.
btVector3 Factor(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                 RigidbodyConstraints z) {
  return btVector3(HasAny(set, x) ? 0.0f : 1.0f, HasAny(set, y) ? 0.0f : 1.0f, HasAny(set, z) ? 0.0f : 1.0f);
}

// Allows for rounding: an offset below 1e-6 units and a rotation whose w is almost 1 still count
// as no offset.
bool IsIdentity(const btTransform& t) {
  return t.getOrigin().length2() < 1e-12f && t.getRotation().getW() > 1.0f - 1e-7f;
}

}  // namespace

// The order matters. Bodies that left go first, which frees their colliders to look for another
// owner; colliders that left go next, so that PlaceColliders can dereference every remaining
// collider. Placing marks the owners it touches for a rebuild, so bodies are built last.
void PhysicsWorld::SyncRegistrations() {
  if (!registrations_changed_) return;
  registrations_changed_ = false;
  Changed();
  DropLeftBodies();
  DropLeftColliders();
  PlaceColliders();
  for (auto& body : bodies_) {
    // BuildBody ends up applying the settings as well, so a body needing both goes through it
    // alone.
    if (body->needs_build)
      BuildBody(*body);
    else if (body->needs_settings)
      ApplySettings(*body);
  }
  trigger_count_ = static_cast<int>(std::count_if(colliders_.begin(), colliders_.end(),
                                                  [](const auto& r) { return r->placed && r->trigger; }));
}

// Runs while the records of colliders that left still exist, so the pointers in solids and
// triggers are valid. Each record's owner is cleared before the body is erased, or Unplace would
// later follow a dangling pointer.
void PhysicsWorld::DropLeftBodies() {
  for (auto& body : bodies_) {
    if (body->rigidbody) continue;
    RemoveBodyFromWorld(*body);
    for (auto* list : {&body->solids, &body->triggers}) {
      for (ColliderRecord* record : *list) {
        // The broadphase handle is set only while an object is in a world, so one already taken
        // out is not removed twice.
        if (record->object && record->object->getBroadphaseHandle())
          dynamics_.removeCollisionObject(record->object.get());
        record->owner = nullptr;
        record->placed = false;
        record->needs_owner = true;
      }
    }
  }
  std::erase_if(bodies_, [](const auto& body) { return body->rigidbody == nullptr; });
}

// Unplacing comes before erasing, because the record owns the shape and object that Bullet still
// points to.
void PhysicsWorld::DropLeftColliders() {
  for (auto& record : colliders_) {
    if (!record->collider && record->placed) Unplace(*record);
  }
  std::erase_if(colliders_, [](const auto& record) { return record->collider == nullptr; });
}

void PhysicsWorld::PlaceColliders() {
  for (auto& owned : colliders_) {
    ColliderRecord& record = *owned;
    if (!record.needs_owner && !record.needs_shape) continue;
    // The old placement must go before the shape is replaced below, since a body or object in the
    // world may still use that shape.
    if (record.placed) Unplace(record);
    const ScaledShape shape = ShapeOf(*record.collider);
    // A change of owner alone keeps the built shape; it is built again on request, when there is
    // none, or when the world scale differs from the one it was built with.
    if (record.needs_shape || !record.shape ||
        !(record.built_scale == record.collider->transform().lossyScale())) {
      record.shape = BuildShape(shape, meshes_);
      record.built_scale = record.collider->transform().lossyScale();
      if (record.shape) record.shape->setUserPointer(&record);
    }
    // Cleared even when no shape came out, so an unusable collider stays unplaced and is not tried
    // again until something marks it.
    record.needs_owner = record.needs_shape = false;
    if (!record.shape) continue;
    record.owner = OwnerFor(record);
    if (record.owner) {
      (record.trigger ? record.owner->triggers : record.owner->solids).push_back(&record);
      // Only queued here: several colliders joining one body cost a single BuildBody afterwards.
      record.owner->needs_build = true;
      record.placed = true;
    } else {
      PlaceStatic(record);
    }
  }
}

// Searches from the collider's own object up through its parents and takes the nearest Rigidbody
// that has a record; one without a record is passed over for a body higher up. Mesh colliders get
// no owner, so they are placed as static even under a Rigidbody.
BodyRecord* PhysicsWorld::OwnerFor(const ColliderRecord& record) const {
  if (dynamic_cast<const MeshCollider*>(record.collider)) return nullptr;
  for (const Transform* t = &record.collider->transform(); t; t = t->parent()) {
    if (const Rigidbody* body = t->gameObject().GetComponent<Rigidbody>())
      if (BodyRecord* owner = body->engineState().record) return owner;
  }
  return nullptr;
}

void PhysicsWorld::Unplace(ColliderRecord& record) {
  if (BodyRecord* owner = record.owner) {
    // Taken off the lists first, so RemoveBodyFromWorld no longer sees this record; its own
    // object, if it has one in the world, is removed separately below.
    std::erase(owner->solids, &record);
    std::erase(owner->triggers, &record);
    // Its shape may be in the body's: out of the world until rebuilt.
    RemoveBodyFromWorld(*owner);
    owner->needs_build = true;
  }
  if (record.object && record.object->getBroadphaseHandle())
    dynamics_.removeCollisionObject(record.object.get());
  record.owner = nullptr;
  record.placed = false;
}

void PhysicsWorld::PlaceStatic(ColliderRecord& record) {
  // An object from an earlier placement is reused, perhaps one that served as a body's trigger, so
  // shape, pose, flags and activation are all set afresh.
  if (!record.object) record.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *record.object;
  object.setCollisionShape(record.shape.get());
  object.setWorldTransform(ShapePose(*record.collider, ShapeOf(*record.collider)));
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (record.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  // Bullet by default multiplies the friction of the two objects that touch, so the root on each
  // side yields kDefaultFriction: for 0.36, each holds 0.6 and 0.6 * 0.6 = 0.36.
  object.setFriction(std::sqrt(kDefaultFriction));
  object.setRestitution(0.0f);
  dynamics_.addCollisionObject(&object, kGroup, kMask);
  // Static objects sleep, so that resting bodies beside them can sleep too.
  object.forceActivationState(ISLAND_SLEEPING);
  record.seen_version = record.collider->transform().version();
  record.placed = true;
}

// Can be called on a body that is not built or already out. The lists stay as they are, so
// BuildBody can put everything back.
void PhysicsWorld::RemoveBodyFromWorld(BodyRecord& body) {
  if (body.body && body.body->isInWorld()) dynamics_.removeRigidBody(body.body.get());
  for (ColliderRecord* trigger : body.triggers) {
    if (trigger->object && trigger->object->getBroadphaseHandle())
      dynamics_.removeCollisionObject(trigger->object.get());
  }
}

// Builds the body for the first time or again after its colliders, centre of mass or kind changed.
// The btRigidBody is kept across rebuilds, but has to be out of the world while its shape and
// frame are exchanged.
void PhysicsWorld::BuildBody(BodyRecord& body) {
  Rigidbody& rigidbody = *body.rigidbody;
  const bool fresh = !body.body;
  const RigidbodyState& state = rigidbody.engineState();
  Vector3 velocity = state.velocity, angular = state.angular_velocity;
  // An existing body's speed has moved on since it was last set by code, so it is read from
  // Bullet; the stored values serve only the first build.
  if (!fresh) {
    velocity = FromBt(body.body->getLinearVelocity());
    angular = FromBt(body.body->getAngularVelocity());
  }
  RemoveBodyFromWorld(body);

  // Centre of mass: set by hand, or the colliders' volume-weighted centre.
  const Transform& t = rigidbody.transform();
  const btTransform object_frame = ToBt(t.position(), t.rotation());
  const btTransform to_object = object_frame.inverse();
  Vector3 center = Vector3::zero();
  if (state.center_of_mass) {
    center = *state.center_of_mass;
  } else {
    float total = 0.0f;
    Vector3 sum;
    for (const ColliderRecord* solid : body.solids) {
      const ScaledShape shape = ShapeOf(*solid->collider);
      // The floor keeps total above zero, so colliders without volume weigh equally instead of
      // dividing by zero. Volumes 1 at x = 0 and 3 at x = 4 put the centre at 12 / 4 = 3. Without
      // solids the centre stays at the object's origin.
      const float volume = std::max(Volume(shape), 1e-9f);
      sum += FromBt((to_object * ShapePose(*solid->collider, shape)).getOrigin()) * volume;
      total += volume;
    }
    if (total > 0.0f) center = sum / total;
  }
  body.center_of_mass = center;
  // Bullet turns a body about its own origin, so the body's frame sits at the centre of mass and
  // every collider pose is made relative to it.
  const btTransform frame = BodyFrame(t, center);
  const btTransform to_frame = frame.inverse();
  for (auto* list : {&body.solids, &body.triggers}) {
    for (ColliderRecord* record : *list) {
      record->local = to_frame * ShapePose(*record->collider, ShapeOf(*record->collider));
      record->seen_version = record->collider->transform().version();
    }
  }

  btCollisionShape* shape = &body.empty_shape;
  body.compound.reset();
  // A lone collider already in the body's frame can be the shape itself; with any offset it needs
  // a compound to carry its local pose. Children are added in the order of solids.
  if (body.solids.size() == 1 && IsIdentity(body.solids.front()->local)) {
    shape = body.solids.front()->shape.get();
  } else if (!body.solids.empty()) {
    body.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids.size()));
    for (ColliderRecord* solid : body.solids) body.compound->addChildShape(solid->local, solid->shape.get());
    shape = body.compound.get();
  }

  if (fresh) {
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, shape);
    body.body = std::make_unique<btRigidBody>(info);
    body.body->setUserPointer(&body);
  } else {
    body.body->setCollisionShape(shape);
  }
  btRigidBody& b = *body.body;
  // The pose is set before ApplySettings, whose world inertia tensor depends on the rotation. The
  // interpolation pose is set too, so no motion from the old place is left in it.
  b.setWorldTransform(frame);
  b.setInterpolationWorldTransform(frame);
  ApplySettings(body);
  // Has to follow ApplySettings, which sets the factors; speed along frozen axes is dropped here.
  b.setLinearVelocity(ToBt(velocity) * b.getLinearFactor());
  b.setAngularVelocity(ToBt(angular) * b.getAngularFactor());
  b.setInterpolationLinearVelocity(b.getLinearVelocity());
  b.setInterpolationAngularVelocity(b.getAngularVelocity());
  dynamics_.addRigidBody(&b, kGroup, kMask);

  // Triggers stay out of the compound, as they must report contacts without the body being pushed
  // by them.
  for (ColliderRecord* trigger : body.triggers) {
    if (!trigger->object) trigger->object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *trigger->object;
    object.setCollisionShape(trigger->shape.get());
    object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
    dynamics_.addCollisionObject(&object, kGroup, kMask);
    object.forceActivationState(DISABLE_DEACTIVATION);
  }
  PlaceFollowers(body);
  body.seen_version = t.version();
  body.needs_build = body.needs_settings = false;
}

// Needs a built body; works both on one in the world and on one BuildBody is about to add.
void PhysicsWorld::ApplySettings(BodyRecord& body) {
  const Rigidbody& rigidbody = *body.rigidbody;
  btRigidBody& b = *body.body;
  const bool kinematic = rigidbody.isKinematic();
  btCollisionShape* shape = b.getCollisionShape();

  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    // An empty shape has no inertia to compute, so a body without solids gets that of a uniform
    // sphere of radius 0.5: mass 10 gives 1 on each axis.
    if (shape == &body.empty_shape)
      inertia = btVector3(1, 1, 1) * (0.1f * rigidbody.mass());
    else
      shape->calculateLocalInertia(rigidbody.mass(), inertia);
  }
  b.setMassProps(kinematic ? 0.0f : rigidbody.mass(), inertia);
  // Comes after setMassProps, which marks a body of mass 0 as static; a kinematic body must carry
  // the kinematic flag instead.
  int flags =
      b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.setCollisionFlags(flags);
  b.updateInertiaTensor();
  // Kinematic bodies are kept from sleeping. Once dynamic again, that state has to be forced off,
  // because Bullet's ordinary setter will not leave it. A sleeping dynamic body is left asleep.
  if (kinematic)
    b.forceActivationState(DISABLE_DEACTIVATION);
  else if (b.getActivationState() == DISABLE_DEACTIVATION)
    b.forceActivationState(ACTIVE_TAG);

  const RigidbodyConstraints c = rigidbody.constraints();
  using RC = RigidbodyConstraints;
  b.setLinearFactor(Factor(c, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ));
  b.setAngularFactor(Factor(c, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ));
  b.setDamping(DampingFor(rigidbody.drag()), DampingFor(rigidbody.angularDrag()));
  // Without this flag, addRigidBody would overwrite the body's gravity with the world's, and
  // useGravity would have no effect.
  b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.setGravity(rigidbody.useGravity() && !kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
  b.setFriction(std::sqrt(kDefaultFriction));
  b.setRestitution(0.0f);

  // Zero turns Bullet's continuous test off. With an inscribed radius of 0.5, a step that moves
  // the body further than 0.5 is swept with a sphere of that size. Bodies of several colliders go
  // without.
  float ccd = 0.0f;
  if (rigidbody.collisionDetectionMode() == CollisionDetectionMode::Continuous && body.solids.size() == 1)
    ccd = InscribedRadius(ShapeOf(*body.solids.front()->collider));
  b.setCcdMotionThreshold(ccd);
  b.setCcdSweptSphereRadius(ccd);
  body.needs_settings = false;
}

}  // namespace engine
