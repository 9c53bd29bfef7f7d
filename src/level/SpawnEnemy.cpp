/*
 * Switches a group of enemies on, either at start or on request as IsStart decides, and drops each
 * one from the list when it is reported gone.
 */
#include "level/SpawnEnemy.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/reflect.h"

namespace {
void ActivateAll(const std::vector<Handle<GameObject>>& enemies) {
  for (const Handle<GameObject>& enemy : enemies) {
    if (GameObject* e = enemy.get()) e->SetActive(true);
  }
}
}  // namespace

void SpawnEnemy::OnStart() {
  if (IsStart) ActivateAll(Enemies);
}

// A group with IsStart set was already activated in OnStart, so a call here leaves it alone.
void SpawnEnemy::EnableEnemies() {
  if (!IsStart) ActivateAll(Enemies);
}

void SpawnEnemy::RemoveEnemiesFromList(GameObject* obj) {
  auto found = std::find_if(Enemies.begin(), Enemies.end(),
                            [obj](const Handle<GameObject>& enemy) { return enemy.get() == obj; });
  if (found != Enemies.end()) Enemies.erase(found);
  // With two enemies listed, removing the first leaves one and raises nothing; removing the second
  // empties the list and invokes OnNull.
  if (Enemies.empty() && !OnNull.empty()) OnNull.Invoke();
}

REFLECT_TYPE(SpawnEnemy) {
  type.Field("IsStart", &SpawnEnemy::IsStart)
      .Field("Enemies", &SpawnEnemy::Enemies)
      .Field("OnNull", &SpawnEnemy::OnNull)
      .Operation("EnableEnemies", &SpawnEnemy::EnableEnemies)
      .Operation("RemoveEnemiesFromList", &SpawnEnemy::RemoveEnemiesFromList);
}
