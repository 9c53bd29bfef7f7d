/*
 * Registers the enemy health component on top of HealthManager. Both floats go in as static
 * fields, and since currentEnemyHealth is a reference, the address taken here is that of
 * sharedHealth itself.
 */
#include "enemies/ai/health/EnemyHealthManager.h"

#include "platform/reflect.h"

using Brindo::Zelmar::HealthAndDamage::EnemyHealthManager;
using Brindo::Zelmar::HealthAndDamage::HealthManager;

REFLECT_TYPE_NAMED(EnemyHealthManager, "Brindo.Zelmar.HealthAndDamage.EnemyHealthManager") {
  type.Base<HealthManager>()
      .StaticField("startingH", &EnemyHealthManager::startingH)
      .StaticField("currentEnemyHealth", &EnemyHealthManager::currentEnemyHealth)
      .Operation("TakeDamage", &EnemyHealthManager::TakeDamage);
}
