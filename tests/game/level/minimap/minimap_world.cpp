/*
 * Builds the small world the minimap tests run in. Construction makes the level object and the
 * camera, then gives the context physics, a screen and an in-memory store. The builders hang
 * soldiers, tanks and boxes under the level, and tests add what they need before running frames or
 * baking.
 */
#include "game/level/minimap/minimap_world.h"

#include "engine/store/progress_store.h"
#include "platform/physics.h"

namespace minimaptest {

namespace {
GameObject& Level() {
  GameObject& level = GameObject::Create("Level");
  level.AddComponent<LevelManager>().TotalKills = 3;
  return level;
}

Camera& Eye() {
  GameObject& eye = GameObject::Create("Eye");
  eye.setTag("MainCamera");
  eye.transform().setPosition(MiniMapWorld::kEye);
  return eye.AddComponent<Camera>();
}
}  // namespace

// The base class is complete before the level and the camera are created, which lets the helpers
// make objects in its world.
MiniMapWorld::MiniMapWorld() : level(Level()), camera(Eye()) {
  context.WithPhysics().WithScreen({1280, 720, 1.0f}).WithStore(engine::ProgressStore::OpenInMemory());
}

// The collider sits on the torso, two levels below the root, and covers heights 0.6 to 1.8 m. Code
// that hits it must climb to find the EnemyScripts.
EnemyScripts& MiniMapWorld::Soldier(Vector3 feet, const std::string& name) {
  GameObject& root = GameObject::Create(name);
  root.transform().SetParent(&level.transform(), false);
  root.transform().setPosition(feet);
  EnemyScripts& soldier = root.AddComponent<EnemyScripts>();
  GameObject& model = GameObject::Create("Model");
  model.transform().SetParent(&root.transform(), false);
  GameObject& torso = GameObject::Create("Torso");
  torso.transform().SetParent(&model.transform(), false);
  torso.transform().setLocalPosition({0, 1.2f, 0});
  torso.AddComponent<CapsuleCollider>().setHeight(1.2f);
  soldier.ChildObj = &model;
  return soldier;
}

tankscript& MiniMapWorld::Tank(Vector3 at) {
  GameObject& tank = GameObject::Create("Tank");
  tank.transform().SetParent(&level.transform(), false);
  tank.transform().setPosition(at);
  BoxCollider& hull = tank.AddComponent<BoxCollider>();
  // Raised by half its height, so the hull rests on the ground.
  hull.setCenter({0, 1, 0});
  hull.setSize({4, 2, 6.6f});
  return tank.AddComponent<tankscript>();
}

GameObject& MiniMapWorld::Box(const std::string& name, Vector3 centre, Vector3 size, GameObject* parent) {
  GameObject& box = GameObject::Create(name);
  box.transform().SetParent(&(parent ? *parent : level).transform(), false);
  box.transform().setPosition(centre);
  box.AddComponent<BoxCollider>().setSize(size);
  return box;
}

// A 1 m slab centred at -0.5 has its top at y 0.
GameObject& MiniMapWorld::Ground(float size) { return Box("Ground", {0, -0.5f, 0}, {size, 1, size}); }

void MiniMapWorld::Face(float heading) { camera.transform().setRotation(Quaternion::Euler(0, heading, 0)); }

}  // namespace minimaptest
