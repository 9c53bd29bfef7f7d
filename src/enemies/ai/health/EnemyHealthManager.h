#pragma once
// The health all enemies carrying this manager share.
#include "enemies/ai/health/HealthManager.h"

namespace Brindo::Zelmar::HealthAndDamage {

class EnemyHealthManager final : public HealthManager {
 public:
  static inline float startingH = 100.0f;
  static inline float currentEnemyHealth = 0.0f;

  EnemyHealthManager() : HealthManager(currentEnemyHealth, startingH) {}

  void TakeDamage(float amount) { LowerHealth(amount); }
  static void ResetHealth() { currentEnemyHealth = startingH; }
};

}  // namespace Brindo::Zelmar::HealthAndDamage
