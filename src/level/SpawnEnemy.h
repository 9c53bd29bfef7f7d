#pragma once
// Activates a group of enemies at once, and raises OnNull when the group has
// been cleared, so groups can follow one another.
#include <vector>

#include "platform/component.h"
#include "platform/event_list.h"

class SpawnEnemy : public Component {
 public:
  bool IsStart = false;
  std::vector<Handle<GameObject>> Enemies;
  EventList OnNull;

  void EnableEnemies();
  void RemoveEnemiesFromList(GameObject* obj);

 protected:
  void OnStart() override;
};
