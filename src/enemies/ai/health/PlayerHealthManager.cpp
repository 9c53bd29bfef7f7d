/*
 * Adds one step to the shared health set-up, showing the value as soon as the player's object is
 * created, and registers the player's class-wide values and damage operation.
 */
#include "enemies/ai/health/PlayerHealthManager.h"

#include "platform/reflect.h"

namespace Brindo::Zelmar::HealthAndDamage {

void PlayerHealthManager::OnCreated() {
  // The base must run first: it fills the shared health that ShowHealth then puts on the slider.
  HealthManager::OnCreated();
  ShowHealth();
}

}  // namespace Brindo::Zelmar::HealthAndDamage

using Brindo::Zelmar::HealthAndDamage::HealthManager;
using Brindo::Zelmar::HealthAndDamage::PlayerHealthManager;

REFLECT_TYPE_NAMED(PlayerHealthManager, "Brindo.Zelmar.HealthAndDamage.PlayerHealthManager") {
  type.Base<HealthManager>()
      .StaticField("startingH", &PlayerHealthManager::startingH)
      .StaticField("currentPlayerHealth", &PlayerHealthManager::currentPlayerHealth)
      .Operation("PlayerTakeDamage", &PlayerHealthManager::PlayerTakeDamage);
}
