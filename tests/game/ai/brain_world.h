#pragma once
// The soldier layer's small level with navigation, for the AI soldiers'
// brains: soldiers built in code the way the AI soldier template lays them
// out (AIData and EnemyScripts on the root, waypoints as its direct children,
// EnemyAI, its agent and the "soldier" animator on the child "Model"), a
// player named "Player", walls, and the shots counted from the bullet pool.
#include <functional>
#include <string>
#include <vector>

#include "enemies/ai/AIData.h"
#include "enemies/ai/EnemyAI.h"
#include "game/soldier/soldier_world.h"
#include "platform/navigation.h"

namespace braintest {

using Brindo::Zelmar::Enemy::AIData;
using Brindo::Zelmar::Enemy::EnemyAI;
using Brindo::Zelmar::Enemy::MechanimTriggerType;

struct AISoldier {
  GameObject* root = nullptr;
  AIData* data = nullptr;
  EnemyScripts* scripts = nullptr;
  GameObject* model = nullptr;
  EnemyAI* ai = nullptr;
  NavMeshAgent* agent = nullptr;
  std::vector<GameObject*> waypoints;
};

class BrainWorld : public soldiertest::SoldierWorld {
 protected:
  BrainWorld();
  ~BrainWorld() override;

  // A soldier whose model stands at `feet`, with waypoints at these world
  // positions; `configure` sets its AIData before the model wakes.
  AISoldier AI(Vector3 feet, const std::vector<Vector3>& waypoints = {},
               const std::function<void(AIData&)>& configure = {});
  GameObject& StaticBox(const std::string& name, Vector3 center, Vector3 size);

  // Runs frames until `done` holds (checked after each); false if it never did.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30.0);
  // Bullets taken from the pool since the last call (each shot takes one;
  // bullets go back soon, so call it every frame).
  int NewShots();
  // Shots fired while running this long.
  int ShotsDuring(double seconds);

 private:
  int bullets_seen_ = 0;
};

// Straight-line distance across the floor, heights ignored.
float FlatDistance(Vector3 a, Vector3 b);

}  // namespace braintest
