#pragma once
// A pooled player bullet: what its contacts do to soldiers, tanks, barrels and
// metal, and when it goes back to the pool. Every amount is the bullet's own
// constant, in life points (100 empties a full bar).
#include <vector>

#include "platform/component.h"
#include "platform/template.h"

class BulletScript : public Component {
 public:
  float mindamage = 0.0f;
  float maxdamage = 0.0f;
  float destroyAfter = 0.0f;
  bool destroyOnImpact = false;
  float minDestroyTime = 0.0f;
  float maxDestroyTime = 0.0f;
  std::vector<const Template*> metalImpactPrefabs;

  static constexpr float kBodyHit = 25.0f;
  static constexpr float kHeadHit = 100.0f;
  static constexpr float kTankHit = 25.0f;

 protected:
  void OnEnabled() override;
  void OnContactBegin(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Retire();
  void Bleed(const Quaternion& facing);
  void MetalImpact(const Quaternion& facing);
  Sequence DestroyAfter(float seconds);
};
