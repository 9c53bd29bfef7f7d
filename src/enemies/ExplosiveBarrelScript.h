#pragma once
// An explosive barrel: once set off it waits a short random time, leaves its
// wreck, pushes the bodies around it, sets off the barrels in reach, hurts
// the soldiers in reach and marks the ground, then goes.
#include "platform/component.h"
#include "platform/template.h"

class ExplosiveBarrelScript : public Component {
 public:
  float randomTime = 0.0f;
  bool routineStarted = false;
  bool explode = false;
  const Template* explosionPrefab = nullptr;
  const Template* destroyedBarrelPrefab = nullptr;
  float minTime = 0.05f;
  float maxTime = 0.25f;
  float explosionRadius = 12.5f;
  float explosionForce = 4000.0f;
  Handle<GameObject> Flame;

 protected:
  void OnFrame() override;

 private:
  Sequence Explosion();
};
