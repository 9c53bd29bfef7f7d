/*
 * Forwards damage to the linked EnemyScripts, through an operation registered by name; with no
 * link the damage is dropped.
 */
#include "enemies/CollisionDetection.h"

#include "enemies/EnemyScripts.h"
#include "platform/reflect.h"

void CollisionDetection::EnemyLifeDetection(float f) {
  if (EnemyScripts* enemy = _enemyscripts.get()) enemy->EnemyBulletHit(f);
}

REFLECT_TYPE(CollisionDetection) {
  type.Field("_enemyscripts", &CollisionDetection::_enemyscripts)
      .Operation("EnemyLifeDetection", &CollisionDetection::EnemyLifeDetection);
}
