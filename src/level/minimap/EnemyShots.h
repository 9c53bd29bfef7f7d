#pragma once
// Enemy gunfire as news for whoever listens (the minimap's hearing): a
// soldier's shot is told where it was fired, and no one keeps it.
#include "platform/math.h"

class GameObject;

class EnemyShotListener {
 public:
  virtual void EnemyFired(const GameObject& shooter, Vector3 from) = 0;

 protected:
  ~EnemyShotListener() = default;
};

namespace enemy_shots {

void Fired(const GameObject& shooter, Vector3 from);
void Listen(EnemyShotListener& listener);
void StopListening(EnemyShotListener& listener);

}  // namespace enemy_shots
