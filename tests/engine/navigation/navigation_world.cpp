/*
 * Sets up a world with navigation and steps it at a fixed frame time for the tests. The
 * constructor makes the world current before anything else, and the builders then create objects
 * without naming a world. Tests place boxes and agents, then advance by a fixed number of frames
 * or until a condition such as Arrived holds.
 */
#include "navigation_world.h"

namespace navtest {

NavigationWorld::NavigationWorld() {
  engine::World::MakeCurrent(&world);
  engine::AttachNavigation(world, engine::NavigationSettings{});
}

NavigationWorld::~NavigationWorld() {
  // Shutdown comes first, while the world is still the current one.
  world.Shutdown();
  engine::World::MakeCurrent(nullptr);
}

GameObject& NavigationWorld::StaticBox(const std::string& name, Vector3 center, Vector3 size) {
  GameObject& object = GameObject::Create(name);
  object.transform().setPosition(center);
  object.AddComponent<BoxCollider>().setSize(size);
  return object;
}

GameObject& NavigationWorld::Floor(float half_size, Vector3 center) {
  // The box is 1 m thick, so lowering its centre by 0.5 puts the top face at center.y.
  return StaticBox("Floor", center + Vector3{0.0f, -0.5f, 0.0f}, {2.0f * half_size, 1.0f, 2.0f * half_size});
}

NavMeshAgent& NavigationWorld::Agent(const std::string& name, Vector3 position) {
  GameObject& object = GameObject::Create(name);
  object.transform().setPosition(position);
  return object.AddComponent<NavMeshAgent>();
}

void NavigationWorld::Frames(int frames) {
  for (int i = 0; i < frames; ++i) world.RunFrame(kFrame);
}

bool NavigationWorld::RunUntil(const std::function<bool()>& done, int max_frames) {
  for (int i = 0; i < max_frames; ++i) {
    // The frame runs before the check, so at least one passes even if the condition already holds.
    world.RunFrame(kFrame);
    if (done()) return true;
  }
  return false;
}

bool Arrived(const NavMeshAgent& agent) {
  // hasPath is needed because remainingDistance is 0 before the first path, which would make an
  // idle agent look arrived.
  return !agent.pathPending() && agent.hasPath() && agent.remainingDistance() <= agent.stoppingDistance + 1e-3f &&
         agent.velocity().magnitude() < 1e-3f;
}

}  // namespace navtest
