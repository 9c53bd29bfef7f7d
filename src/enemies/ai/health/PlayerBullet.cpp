/*
 * Times the bullet's removal from its creation and turns a contact into damage. The struck object
 * must carry the enemy tag and the EnemyHealthManager, while the damage amount comes from AIData
 * on its direct parent; if one of these is absent, the hit does nothing.
 */
#include "enemies/ai/health/PlayerBullet.h"

#include "enemies/ai/AIData.h"
#include "enemies/ai/health/EnemyHealthManager.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/transform.h"

namespace Brindo::Zelmar::HealthAndDamage {

void PlayerBullet::OnCreated() { Destroy(gameObject(), kLifetime); }

void PlayerBullet::OnContactBegin(const Collision& collision) {
  const GameObject& struck = collision.collider()->gameObject();
  if (struck.tag() != enemyTag) return;
  Log::Info("Bullet Hit Enemy");
  const Transform* parent = struck.transform().parent();
  // `info` is overwritten by each tagged contact, so it tells of the latest one, and is null if
  // that had no AIData.
  info = parent ? parent->gameObject().GetComponent<Enemy::AIData>() : nullptr;
  if (!info) return;
  // An enemy made without the package's health has nothing to lower.
  if (auto* health = struck.GetComponent<EnemyHealthManager>()) health->TakeDamage(info->enemyTakeDamageValue);
}

}  // namespace Brindo::Zelmar::HealthAndDamage

using Brindo::Zelmar::HealthAndDamage::PlayerBullet;

REFLECT_TYPE_NAMED(PlayerBullet, "Brindo.Zelmar.HealthAndDamage.PlayerBullet") {
  type.Field("info", &PlayerBullet::info).Field("enemyTag", &PlayerBullet::enemyTag);
}
