#include "player/ProjectileHits.h"

#include <string>

#include "enemies/CollisionDetection.h"
#include "enemies/ExplosiveBarrelScript.h"
#include "enemies/tankscript.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"

namespace projectile_hits {
namespace {
void ReportMissing(const GameObject& object, const char* receiver) {
  Log::Warning("'" + object.path() + "' is tagged " + object.tag() + " but has no " + receiver +
               "; the hit does nothing");
}
}  // namespace

void DamageSoldier(GameObject& hitCollider, float points) {
  if (auto* receiver = hitCollider.GetComponent<CollisionDetection>())
    receiver->EnemyLifeDetection(points);
  else
    ReportMissing(hitCollider, "CollisionDetection");
}

// The tank is the nearest object up the part's hierarchy that carries the
// script: a tank placed in a level sits under the level's own objects, so the
// hierarchy's root is the environment, not the tank.
void DamageTank(GameObject& tankPart, float points) {
  if (auto* tank = tankPart.GetComponentInParent<tankscript>())
    tank->EnemyBulletHit(points);
  else
    ReportMissing(tankPart, "tankscript on it or above it");
}

void SetOffBarrel(GameObject& barrel) {
  if (auto* script = barrel.GetComponent<ExplosiveBarrelScript>())
    script->explode = true;
  else
    ReportMissing(barrel, "ExplosiveBarrelScript");
}

}  // namespace projectile_hits
