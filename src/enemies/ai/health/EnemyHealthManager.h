#pragma once
// The health all enemies carrying this manager share.
#include "enemies/ai/health/HealthManager.h"

namespace Brindo::Zelmar::HealthAndDamage {

class EnemyHealthManager final : public ClassWideHealthManager<EnemyHealthManager> {
 public:
  static inline float& currentEnemyHealth = sharedHealth;

  void TakeDamage(float amount) { LowerHealth(amount); }
};

}  // namespace Brindo::Zelmar::HealthAndDamage
