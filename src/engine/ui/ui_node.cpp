/*
 * Sorts an object's components into the typed slots of a UiNode in one pass.
 */
#include "engine/ui/ui_node.h"

#include <typeinfo>

#include "engine/ui/pointer.h"

namespace engine {
namespace {
// The widget classes are final: comparing types is enough, and cheap.
template <class T>
bool Take(T*& slot, Component* c, const std::type_info& type) {
  // True means the type matched, even when the slot was already full, so the first component of a
  // type wins and later ones are still consumed.
  if (type != typeid(T)) return false;
  if (!slot) slot = static_cast<T*>(c);
  return true;
}
}  // namespace

UiNode NodeOf(const GameObject& object) {
  UiNode node;
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    if (c->isDestroyed()) continue;
    const std::type_info& type = typeid(*c);
    // The chain stops at the first match, so the costlier dynamic_cast runs only for a component
    // that is no transform or listed widget, and no more once a target is found.
    if (type == typeid(Transform) || Take(node.rect, c, type) || Take(node.image, c, type) ||
        Take(node.text, c, type) || Take(node.button, c, type) || Take(node.slider, c, type) ||
        Take(node.popup, c, type) || Take(node.picture, c, type) || Take(node.safe_area, c, type) ||
        Take(node.drag_surface, c, type) || node.target)
      continue;
    if (auto* target = dynamic_cast<PointerTarget*>(c)) {
      node.target = target;
      node.target_component = c;
    }
  }
  return node;
}

}  // namespace engine
