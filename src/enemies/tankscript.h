#pragma once
// A tank: takes hits on a life bar like a soldier and, when the bar runs out,
// blows up after a short random delay, pushing, setting off and hurting what
// is around it, and stays as a blackened wreck. Not a kill.
#include <vector>

#include "platform/component.h"
#include "platform/rendering.h"
#include "platform/template.h"
#include "platform/ui.h"

class tankscript : public Component {
 public:
  float randomTime = 0.0f;
  bool routineStarted = false;
  bool explode = false;
  const Template* explosionPrefab = nullptr;
  Handle<Transform> explosionpoint;
  float minTime = 0.05f;
  float maxTime = 0.25f;
  float explosionRadius = 12.5f;
  float explosionForce = 4000.0f;
  std::vector<Handle<GameObject>> Tyres;
  Handle<Canvas> UIcanvas;
  Handle<Image> fillerimg;
  Handle<Text> lifetxt;
  // Shared by every tank painted with it: one blast blackens them all.
  Material* _tankmaterial = nullptr;

  // `i` points of damage; 100 empty a full bar.
  void EnemyBulletHit(float i);

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  Sequence Explosion();
};
