#pragma once
// On each hit collider of a soldier (tagged "Enemy" or "Head"): passes the
// damage it takes on to the soldier's EnemyScripts.
#include "platform/component.h"

class EnemyScripts;

class CollisionDetection : public Component {
 public:
  Handle<EnemyScripts> _enemyscripts;

  void EnemyLifeDetection(float f);
};
