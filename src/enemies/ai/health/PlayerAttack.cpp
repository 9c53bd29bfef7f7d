/*
 * Fires physical bullets while a key is down and casts a ray beside each one. Only the bullet can
 * do damage, through its PlayerBullet; the ray's result is just logged. OnCreated finds the muzzle
 * that Fire depends on, and without it or a prefab Fire does nothing.
 */
#include "enemies/ai/health/PlayerAttack.h"

#include "enemies/ai/health/PlayerBullet.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/rendering.h"
#include "platform/transform.h"

namespace Brindo::Zelmar::HealthAndDamage {

void PlayerAttack::OnCreated() {
  Transform* muzzle = transform().Find("BulletSpawnPos");
  spawnPoint = muzzle ? &muzzle->gameObject() : nullptr;
  // The error is logged once here, because Fire later returns silently when there is no muzzle.
  if (!spawnPoint) Log::Error(gameObject().path() + ": PlayerAttack has no child named BulletSpawnPos");
  enemyObj = enemyTag.empty() ? nullptr : GameObject::FindWithTag(enemyTag);
}

void PlayerAttack::OnFrame() {
  if (Input::GetKey(shootKey)) Fire();
}

void PlayerAttack::Fire() {
  if (!bulletPrefab || !spawnPoint) return;
  const Transform& muzzle = spawnPoint->transform();
  GameObject& bullet = Instantiate(*bulletPrefab, muzzle.position(), muzzle.rotation());
  // A prefab that already carries a PlayerBullet keeps its own settings; another gets one with the
  // defaults.
  if (!bullet.GetComponent<PlayerBullet>()) bullet.AddComponent<PlayerBullet>();
  // Position and rotation come from the muzzle, but the flight direction comes from this object,
  // so a turned muzzle does not change the bullet's course.
  const Vector3 forward = transform().forward();
  if (Rigidbody* body = bullet.GetComponent<Rigidbody>()) body->setVelocity(forward * kBulletSpeed);
  // The shooter's collider is looked up on the root object only; without this pairing a bullet
  // could strike its own shooter as it appears.
  Collider* own = transform().root().gameObject().GetComponent<Collider>();
  if (Collider* shot = bullet.GetComponent<Collider>(); shot && own) Physics::IgnoreCollision(*shot, *own);

  Debug::DrawRay(transform().position(), forward * bulletRange, Color::green());
  if (Physics::Raycast(transform().position(), forward, hit, bulletRange))
    Log::Info("Has hit of tag: " + hit.collider()->gameObject().tag());
}

}  // namespace Brindo::Zelmar::HealthAndDamage

using Brindo::Zelmar::HealthAndDamage::PlayerAttack;

REFLECT_TYPE_NAMED(PlayerAttack, "Brindo.Zelmar.HealthAndDamage.PlayerAttack") {
  type.Field("shootKey", &PlayerAttack::shootKey)
      .Field("bulletPrefab", &PlayerAttack::bulletPrefab)
      .Field("spawnPoint", &PlayerAttack::spawnPoint)
      .Field("enemyTag", &PlayerAttack::enemyTag)
      .Field("damageAmmount", &PlayerAttack::damageAmmount)
      .Field("bulletRange", &PlayerAttack::bulletRange)
      .Field("enemyObj", &PlayerAttack::enemyObj);
}
