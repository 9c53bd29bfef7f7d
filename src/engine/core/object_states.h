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

struct ComponentState {
  GameObject* game_object = nullptr;
  Transform* transform = nullptr;  // its object's, read all the time
  const TypeInfo* type = nullptr;
  bool enabled = true;
  bool created = false;
  bool live = false;  // enabled, on an active object, its enabled hook run
  bool started = false;
  bool start_queued = false;
  bool destroyed = false;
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

struct TransformState {
  Transform* parent = nullptr;
  std::vector<Transform*> children;  // in order
};

struct SceneLoadState {
  bool done = false;
};

}  // namespace engine
