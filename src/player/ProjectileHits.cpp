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

void DamageTank(GameObject& tankPart, float points) {
  GameObject& root = tankPart.transform().root().gameObject();
  if (auto* tank = root.GetComponent<tankscript>())
    tank->EnemyBulletHit(points);
  else
    ReportMissing(tankPart, "tankscript at its root");
}

void SetOffBarrel(GameObject& barrel) {
  if (auto* script = barrel.GetComponent<ExplosiveBarrelScript>())
    script->explode = true;
  else
    ReportMissing(barrel, "ExplosiveBarrelScript");
}

}  // namespace projectile_hits
