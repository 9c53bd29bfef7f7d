/*
 * Polls Variables::PlayerDamage, which counts down as remaining health, and sends one message when
 * it reaches zero or less.
 */
#include "player/PlayerDeathRelay.h"

#include "enemies/ai/health/PlayerHealthManager.h"
#include "level/Variables.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

using Brindo::Zelmar::HealthAndDamage::PlayerHealthManager;

void PlayerDeathRelay::OnFrame() {
  if (Variables::PlayerDamage > 0.0f) {
    // Health above zero arms the relay again.
    relayed_ = false;
    return;
  }
  if (relayed_) return;
  relayed_ = true;
  gameObject().SendMessage("PlayerTakeDamage", PlayerHealthManager::currentPlayerHealth);
}

REFLECT_TYPE(PlayerDeathRelay) {}
