// Reflection of the object model's own types, so content can bind
// GameObject.SetActive and inspect lines can read placements.
#include "platform/reflect.h"

REFLECT_TYPE(Component) { type.Property("enabled", &Component::enabled, &Component::setEnabled); }

REFLECT_TYPE(GameObject) {
  type.Operation("SetActive", &GameObject::SetActive)
      .Property("activeSelf", &GameObject::activeSelf, &GameObject::SetActive);
}

REFLECT_TYPE(Transform) {
  type.Property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
      .Property("localRotation", &Transform::localRotation, &Transform::setLocalRotation)
      .Property("localScale", &Transform::localScale, &Transform::setLocalScale);
}
