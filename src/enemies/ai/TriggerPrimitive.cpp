/*
 * Builds a new object with a mesh and a matching collider set as a trigger, and returns it by
 * reference for the caller to place.
 */
#include "enemies/ai/TriggerPrimitive.h"

#include "platform/physics.h"
#include "platform/rendering.h"

namespace Brindo::Zelmar::Enemy {

GameObject& TriggerPrimitive(TriggerShape shape) {
  const bool cube = shape == TriggerShape::Cube;
  GameObject& object = GameObject::Create(cube ? "Cube" : "Sphere");
  object.AddComponent<MeshRenderer>().mesh = Mesh::Find(cube ? "Cube" : "Sphere");
  // The casts give both branches the common type that the conditional needs.
  Collider& collider = cube ? static_cast<Collider&>(object.AddComponent<BoxCollider>())
                            : static_cast<Collider&>(object.AddComponent<SphereCollider>());
  collider.setIsTrigger(true);
  return object;
}

}  // namespace Brindo::Zelmar::Enemy
