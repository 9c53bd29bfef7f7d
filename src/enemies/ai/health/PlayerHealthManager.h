#pragma once
// The player's health in the soldiers' own damage system; the soldiers read
// currentPlayerHealth every frame and take 0 or less for the player's death.
#include "enemies/ai/health/HealthManager.h"

namespace Brindo::Zelmar::HealthAndDamage {

class PlayerHealthManager final : public ClassWideHealthManager<PlayerHealthManager> {
 public:
  static inline float& currentPlayerHealth = sharedHealth;

  PlayerHealthManager() { currentHealth = 100.0f; }

  // Also the name of the message that damages the player's object.
  void PlayerTakeDamage(float amount) { LowerHealth(amount); }

 protected:
  void OnCreated() override;
};

}  // namespace Brindo::Zelmar::HealthAndDamage
