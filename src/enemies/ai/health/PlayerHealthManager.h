#pragma once
// The player's health in the soldiers' own damage system; the soldiers read
// currentPlayerHealth every frame and take 0 or less for the player's death.
#include "enemies/ai/health/HealthManager.h"

namespace Brindo::Zelmar::HealthAndDamage {

class PlayerHealthManager final : public HealthManager {
 public:
  static inline float startingH = 100.0f;
  static inline float currentPlayerHealth = 0.0f;

  PlayerHealthManager() : HealthManager(currentPlayerHealth, startingH) { currentHealth = 100.0f; }

  // Also the name of the message that damages the player's object.
  void PlayerTakeDamage(float amount) { LowerHealth(amount); }
  static void ResetHealth() { currentPlayerHealth = startingH; }

 protected:
  void OnCreated() override;
};

}  // namespace Brindo::Zelmar::HealthAndDamage
