#pragma once
// A current world with physics at 60 frames per second over a small content
// folder holding the two templates the blasts create (the ground effect
// "effects/Explosion" and the wreck "enemies/DestroyedBarrel"), with builders
// for tanks, barrels and bodies laid out as the real templates lay them out.
// A test that logs a warning or an error fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "enemies/ExplosiveBarrelScript.h"
#include "enemies/tankscript.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "support/installed_templates.h"

namespace tanktest {

// Names parameterised cases by their `name` member.
struct ByName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return info.param.name;
  }
};

class TankWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  TankWorld();
  ~TankWorld() override;

  void Frames(int frames);
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  // Runs frames until `done` (at most `limit` seconds); the scaled time then.
  double RunUntil(const std::function<bool()>& done, double limit = 5.0);
  double Now() const { return world.clock().frameTime(); }

  // A static slab whose top face is at y = 0.
  GameObject& Floor();
  // A tank painted with `paint`, its root at `position`, a trigger tagged
  // "Tank" round its hull and a life display (canvas, filled bar, label).
  tankscript& Tank(Vector3 position);
  // A barrel tagged "ExplosiveBarrel", its collider round its root, with a
  // Flame child.
  ExplosiveBarrelScript& Barrel(Vector3 position);
  // A free-floating ball of 0.5 m radius and 100 kg.
  Rigidbody& Ball(Vector3 position, int layer = 0);

  std::vector<GameObject*> Explosions() const { return GameObject::FindGameObjectsWithTag("Explosion"); }
  std::vector<GameObject*> Wrecks() const { return GameObject::FindGameObjectsWithTag("Wreck"); }

  std::vector<std::string> infos;
  std::vector<std::string> warnings;
  engine::World world;
  engine::PhysicsWorld physics{world};
  Material* paint = Material::Create("Standard");

 private:
  testing_support::InstalledTemplates content_;
};

}  // namespace tanktest
