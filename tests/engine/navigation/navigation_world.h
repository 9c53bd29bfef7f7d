#pragma once
// A current world with physics and navigation, driven at 60 frames per second,
// with builders for static boxes and agents.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/physics_world.h"
#include "platform/game_object.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/transform.h"

namespace navtest {

class NavigationWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  NavigationWorld();
  ~NavigationWorld();

  GameObject& StaticBox(const std::string& name, Vector3 center, Vector3 size);
  // A square floor whose top face is at y = 0.
  GameObject& Floor(float half_size = 20.0f, Vector3 center = {});
  NavMeshAgent& Agent(const std::string& name, Vector3 position);

  void Frames(int frames);
  // Runs frames until `done` holds (checked after each); false if it never did.
  bool RunUntil(const std::function<bool()>& done, int max_frames = 1200);

  engine::World world;
  engine::PhysicsWorld physics{world};
};

// The agent has a path, has reached its end, and stands.
bool Arrived(const NavMeshAgent& agent);

}  // namespace navtest
