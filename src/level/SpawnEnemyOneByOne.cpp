/*
 * Activates one enemy, waits GapTime and moves on: with a gap of 2 seconds the third comes 4
 * seconds after the first. A missing enemy still takes up its gap.
 */
#include "level/SpawnEnemyOneByOne.h"

#include "platform/game_object.h"
#include "platform/reflect.h"

void SpawnEnemyOneByOne::EnemySpawn() { StartSequence(OneByOne()); }

Sequence SpawnEnemyOneByOne::OneByOne() {
  for (std::size_t i = 0; i < Enemies.size(); ++i) {
    if (GameObject* enemy = Enemies[i].get()) enemy->SetActive(true);
    co_await Wait(GapTime);
  }
}

REFLECT_TYPE(SpawnEnemyOneByOne) {
  type.Field("GapTime", &SpawnEnemyOneByOne::GapTime)
      .Field("Enemies", &SpawnEnemyOneByOne::Enemies)
      .Operation("EnemySpawn", &SpawnEnemyOneByOne::EnemySpawn);
}
