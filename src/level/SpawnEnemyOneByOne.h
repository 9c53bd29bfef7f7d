#pragma once
// Activates its enemies one after another with a fixed gap.
#include <vector>

#include "platform/component.h"

class SpawnEnemyOneByOne : public Component {
 public:
  float GapTime = 0.0f;
  std::vector<Handle<GameObject>> Enemies;

  void EnemySpawn();

 private:
  Sequence OneByOne();
};
