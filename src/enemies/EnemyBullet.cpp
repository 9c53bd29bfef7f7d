/*
 * Retires a bullet by timer or by contact. Enabling it starts the free-flight wait, and a contact
 * either retires it at once or adds a shorter or longer random wait beside that one. Whichever
 * wait ends first calls Retire: with destroyAfter at 5, a contact at 1 s drawing 2 s retires it at
 * 3 s.
 */
#include "enemies/EnemyBullet.h"

#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/reflect.h"
#include "platform/transform.h"

void EnemyBullet::OnEnabled() { StartSequence(RetireAfter(destroyAfter)); }

void EnemyBullet::OnTriggerEnter(Collider&) {
  // A contact reported once the bullet is inactive is ignored, so it neither retires twice nor
  // starts a wait.
  if (!gameObject().activeInHierarchy()) return;
  if (destroyOnImpact) {
    Retire();
    return;
  }
  // Each contact starts its own delay; the first to end retires the bullet,
  // and retiring ends the others with it.
  StartSequence(RetireAfter(Random::Range(minDestroyTime, maxDestroyTime)));
}

Sequence EnemyBullet::RetireAfter(float seconds) {
  co_await Wait(seconds);
  Retire();
}

void EnemyBullet::Retire() {
  transform().SetParent(nullptr);
  gameObject().SetActive(false);
}

REFLECT_TYPE(EnemyBullet) {
  type.Field("mindamage", &EnemyBullet::mindamage)
      .Field("maxdamage", &EnemyBullet::maxdamage)
      .Field("destroyAfter", &EnemyBullet::destroyAfter)
      .Field("destroyOnImpact", &EnemyBullet::destroyOnImpact)
      .Field("minDestroyTime", &EnemyBullet::minDestroyTime)
      .Field("maxDestroyTime", &EnemyBullet::maxDestroyTime);
}
