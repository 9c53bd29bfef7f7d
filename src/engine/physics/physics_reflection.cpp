// What content may set on physics components.
#include "platform/physics.h"
#include "platform/reflect.h"

// Each of these five enums has a matching REFLECT_ENUM block below that pairs its names with its
// values.
REFLECTED_ENUM(ForceMode);
REFLECTED_ENUM(CollisionDetectionMode);
REFLECTED_ENUM(QueryTriggerInteraction);
REFLECTED_ENUM(RigidbodyConstraints);
REFLECTED_ENUM(CollisionFlags);

REFLECT_ENUM(ForceMode) {
  // The strings are separate from the C++ names: renaming an enumerator leaves its string as it
  // is, while changing a string breaks content that still uses the old one.
  type.Value("Force", ForceMode::Force)
      .Value("Acceleration", ForceMode::Acceleration)
      .Value("Impulse", ForceMode::Impulse)
      .Value("VelocityChange", ForceMode::VelocityChange);
}

REFLECT_ENUM(CollisionDetectionMode) {
  type.Value("Discrete", CollisionDetectionMode::Discrete)
      .Value("Continuous", CollisionDetectionMode::Continuous);
}

REFLECT_ENUM(QueryTriggerInteraction) {
  type.Value("UseGlobal", QueryTriggerInteraction::UseGlobal)
      .Value("Ignore", QueryTriggerInteraction::Ignore)
      .Value("Collide", QueryTriggerInteraction::Collide);
}

REFLECT_ENUM(RigidbodyConstraints) {
  using C = RigidbodyConstraints;
  // Single axes are listed beside the grouped names FreezePosition, FreezeRotation and FreezeAll,
  // so content can name a whole group at once.
  type.Value("None", C::None)
      .Value("FreezePositionX", C::FreezePositionX)
      .Value("FreezePositionY", C::FreezePositionY)
      .Value("FreezePositionZ", C::FreezePositionZ)
      .Value("FreezeRotationX", C::FreezeRotationX)
      .Value("FreezeRotationY", C::FreezeRotationY)
      .Value("FreezeRotationZ", C::FreezeRotationZ)
      .Value("FreezePosition", C::FreezePosition)
      .Value("FreezeRotation", C::FreezeRotation)
      .Value("FreezeAll", C::FreezeAll);
}

REFLECT_ENUM(CollisionFlags) {
  type.Value("None", CollisionFlags::None)
      .Value("Sides", CollisionFlags::Sides)
      .Value("Above", CollisionFlags::Above)
      .Value("Below", CollisionFlags::Below);
}

REFLECT_TYPE(Rigidbody) {
  // Each property is a getter and setter pair, so a value from content goes through the same
  // setter that code calls, and whatever that setter does besides storing the value still happens.
  // The last three entries are operations: methods to run, with no value to read back.
  type.Property("mass", &Rigidbody::mass, &Rigidbody::setMass)
      .Property("drag", &Rigidbody::drag, &Rigidbody::setDrag)
      .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
      .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
      .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setIsKinematic)
      .Property("constraints", &Rigidbody::constraints, &Rigidbody::setConstraints)
      .Property("collisionDetectionMode", &Rigidbody::collisionDetectionMode,
                &Rigidbody::setCollisionDetectionMode)
      .Property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::setCenterOfMass)
      .Property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
      .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity)
      .Operation("Sleep", &Rigidbody::Sleep)
      .Operation("WakeUp", &Rigidbody::WakeUp)
      .Operation("ResetCenterOfMass", &Rigidbody::ResetCenterOfMass);
}

// Registered once here; the collider types below name Collider as their base and so do not list
// isTrigger again.
REFLECT_TYPE(Collider) { type.Property("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger); }

REFLECT_TYPE(BoxCollider) {
  type.Base<Collider>()
      .Property("center", &BoxCollider::center, &BoxCollider::setCenter)
      .Property("size", &BoxCollider::size, &BoxCollider::setSize);
}

REFLECT_TYPE(SphereCollider) {
  type.Base<Collider>()
      .Property("center", &SphereCollider::center, &SphereCollider::setCenter)
      .Property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

REFLECT_TYPE(CapsuleCollider) {
  // The base is named first and the capsule's own properties follow. They go through setters,
  // since a change of size or direction calls for a different shape.
  type.Base<Collider>()
      .Property("center", &CapsuleCollider::center, &CapsuleCollider::setCenter)
      .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
      .Property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
      .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
}

REFLECT_TYPE(MeshCollider) {
  // Unlike the box, sphere and capsule there is no centre or size to set: the geometry comes from
  // the mesh alone.
  type.Base<Collider>().Property("mesh", &MeshCollider::mesh, &MeshCollider::setMesh);
}

REFLECT_TYPE(CharacterController) {
  // Centre, radius and height are properties with setters, but the last four are plain data
  // members registered with Field. Writing one of those runs no setter, so nothing is told of the
  // change and the new value counts from the next time it is read. If one of them ever needs to
  // react to a change, it has to become a Property with a getter and setter.
  type.Base<Collider>()
      .Property("center", &CharacterController::center, &CharacterController::setCenter)
      .Property("radius", &CharacterController::radius, &CharacterController::setRadius)
      .Property("height", &CharacterController::height, &CharacterController::setHeight)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("skinWidth", &CharacterController::skinWidth)
      .Field("minMoveDistance", &CharacterController::minMoveDistance);
}
