#include "enemies/ai/TriggerPrimitive.h"

#include "platform/physics.h"

namespace Brindo::Zelmar::Enemy {

GameObject& TriggerPrimitive(PrimitiveType type) {
  GameObject& shape = GameObject::CreatePrimitive(type);
  Collider* collider = shape.GetComponent<Collider>();
  if (!collider) {
    if (type == PrimitiveType::Sphere)
      collider = &shape.AddComponent<SphereCollider>();
    else
      collider = &shape.AddComponent<BoxCollider>();
  }
  collider->setIsTrigger(true);
  return shape;
}

}  // namespace Brindo::Zelmar::Enemy
