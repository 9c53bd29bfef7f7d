#pragma once
// What scene objects, components and scene loads hold for the world: where
// they are in the world and in their lives. Each reaches its own through
// engineState(); only the engine sees inside.
#include <cstddef>
#include <memory>
#include <vector>

class Component;
class GameObject;
class Transform;

namespace engine {

class World;
struct TypeInfo;

// The values a component's own accessors return are its own fields, read
// inline by the game; the engine writes them through the references here.
struct ComponentState {
  ComponentState(Component& owner, GameObject*& object_field, Transform*& transform_field, bool& destroyed_field)
      : component(&owner), game_object(object_field), transform(transform_field), destroyed(destroyed_field) {}

  Component* component;  // whose state this is: the hook lists hold states
  GameObject*& game_object;
  Transform*& transform;  // its object's
  bool& destroyed;
  const TypeInfo* type = nullptr;
  bool enabled = true;
  bool created = false;
  bool live = false;  // enabled, on an active object, its enabled hook run
  bool started = false;
  bool start_queued = false;
  // Cleared by a per-step hook's default implementation: not overridden.
  bool wants_fixed_step = true;
  bool wants_frame = true;
  bool wants_late_frame = true;
};

struct GameObjectState {
  World* world = nullptr;
  std::size_t world_index = 0;
  Transform* transform = nullptr;
  std::vector<std::unique_ptr<Component>> components;
  bool active_self = true;
  bool active_in_hierarchy = false;
  bool kept_alive = false;
  bool destroy_queued = false;
  bool destroyed = false;
};

// A transform's place in the hierarchy is its own (its accessors read it
// inline); the world relinks it through these references.
struct TransformState {
  TransformState(Transform*& parent_field, std::vector<Transform*>& children_field)
      : parent(parent_field), children(children_field) {}

  Transform*& parent;
  std::vector<Transform*>& children;  // in order
};

struct SceneLoadState {
  bool done = false;
};

}  // namespace engine
