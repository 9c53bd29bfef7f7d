#pragma once
// Looking into a running game from a test: components by type or by object path.
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "platform/game_object.h"

namespace app_tests {

// Every live T in the world, on active objects or not.
template <class T>
std::vector<T*> AllOf(const engine::World& world) {
  std::vector<T*> found;
  for (GameObject* root : world.roots()) {
    for (T* t : root->GetComponentsInChildren<T>(true)) found.push_back(t);
  }
  return found;
}

// The T on the object at `path` (active or not), or null.
template <class T>
T* At(const engine::World& world, std::string_view path) {
  GameObject* object = world.FindPath(path);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace app_tests
