#pragma once
// A small level for the minimap, at 60 frames per second with physics on a
// 1280x720 screen and an empty progress store: the player's camera at the origin's eye height looking
// north (+Z), a level object with its LevelManager, and builders for what
// stands in it: soldiers (a root with EnemyScripts, its model holding a
// torso collider), tanks, walls, cover and the ground.
#include <gtest/gtest.h>

#include <string>

#include "enemies/EnemyScripts.h"
#include "enemies/tankscript.h"
#include "level/LevelManager.h"
#include "platform/game_object.h"
#include "platform/rendering.h"
#include "support/context_world.h"

namespace minimaptest {

class MiniMapWorld : public testing_support::ContextWorld {
 public:
  static constexpr Vector3 kEye{0.0f, 1.6f, 0.0f};

 protected:
  MiniMapWorld();

  // Feet at `feet`, under the level.
  EnemyScripts& Soldier(Vector3 feet, const std::string& name = "Soldier");
  tankscript& Tank(Vector3 at);
  // A static box centred at `centre`, under the level unless `parent` says otherwise.
  GameObject& Box(const std::string& name, Vector3 centre, Vector3 size, GameObject* parent = nullptr);
  GameObject& Ground(float size);
  // Turns the camera to face `heading` degrees clockwise from north.
  void Face(float heading);

  GameObject& level;
  Camera& camera;
};

}  // namespace minimaptest
