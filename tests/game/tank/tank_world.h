#pragma once
// A context world with physics at 60 frames per second over a small content
// folder holding the two templates the blasts create (the ground effect
// "effects/Explosion" and the wreck "enemies/DestroyedBarrel"), with builders
// for tanks, barrels and bodies laid out as the real templates lay them out.
// A test that logs a warning or an error fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "enemies/ExplosiveBarrelScript.h"
#include "enemies/tankscript.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "support/case_names.h"
#include "support/context_world.h"

namespace tanktest {

using testing_support::ByName;

class TankWorld : public testing_support::ContextWorld {
 protected:
  TankWorld();

  // Runs frames until `done` (at most `limit` seconds); the scaled time then.
  double RunUntil(const std::function<bool()>& done, double limit = 5.0);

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

  std::vector<std::string>& infos = log.infos();
  std::vector<std::string>& warnings = log.problems();
  Material* paint = Material::Create("Standard");
};

}  // namespace tanktest
