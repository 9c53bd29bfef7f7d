#pragma once
// The lifetime of a pooled enemy bullet: retired (detached and deactivated,
// so back in the pool) after its free flight, or a while after it crosses a
// trigger. What it does to the player is the player's business.
#include "platform/component.h"

class Collider;

class EnemyBullet : public Component {
 public:
  // Authored; nothing reads them.
  float mindamage = 0.0f;
  float maxdamage = 0.0f;
  float destroyAfter = 0.0f;
  bool destroyOnImpact = false;
  float minDestroyTime = 0.0f;
  float maxDestroyTime = 0.0f;

 protected:
  // Every activation arms the free flight anew: a bullet handed out again by
  // the pool must retire like a fresh one, or it stays in use for good.
  void OnEnabled() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Sequence RetireAfter(float seconds);
  void Retire();
};
