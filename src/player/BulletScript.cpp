/*
 * Turns a pooled bullet's contacts into damage and effects, chosen by the tag of what it touched,
 * and then switches the bullet off, which is how it goes back to the pool. Solid contacts and
 * trigger volumes arrive through separate hooks; tanks are hurt in the trigger one, soldiers and
 * barrels in the other. A timer from each activation runs beside both.
 */
#include "player/BulletScript.h"

#include "level/ObjectPooling.h"
#include "level/Variables.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/reflect.h"
#include "platform/shared_names.h"
#include "platform/transform.h"
#include "player/ProjectileHits.h"
#include "player/RandomPick.h"

namespace {
const ObjectTag<BulletScript> kEnemy("Enemy");
const ObjectTag<BulletScript> kHead("Head");
const ObjectTag<BulletScript> kMetal("Metal");
const ObjectTag<BulletScript> kExplosiveBarrel("ExplosiveBarrel");
const ObjectTag<BulletScript> kTank("Tank");
const PoolTag<ObjectPooling, BulletScript> kBlood("Blood");
}  // namespace

// Armed on every activation, not only the first: a reused bullet that never
// touches anything must still go back to the pool.
void BulletScript::OnEnabled() { StartSequence(DestroyAfter(destroyAfter)); }

void BulletScript::OnContactBegin(const Collision& collision) {
  // The method goes on after Retire, so the damage below is still dealt. Otherwise a second timer
  // runs beside the one from OnEnabled and the earlier wins: with destroyAfter at 5 s, a wall hit
  // after 1 s and a draw of 0.5 s end the bullet at 1.5 s.
  if (destroyOnImpact) Retire();
  else StartSequence(DestroyAfter(Random::Range(minDestroyTime, maxDestroyTime)));

  GameObject& hit = collision.gameObject();
  // A collision may report no contacts, and GetContact(0) needs one.
  const Vector3 normal = collision.contactCount() > 0 ? collision.GetContact(0).normal : Vector3::zero();
  const Quaternion facing = Quaternion::LookRotation(normal);
  if (hit.CompareTag(kEnemy)) {
    Bleed(facing);
    projectile_hits::DamageSoldier(hit, kBodyHit);
    Retire();
  } else if (hit.CompareTag(kHead)) {
    Bleed(facing);
    projectile_hits::DamageSoldier(hit, kHeadHit);
    ++Variables::HeadShots;
    Retire();
  } else if (hit.CompareTag(kMetal)) {
    MetalImpact(facing);
    Retire();
  }
  if (hit.CompareTag(kExplosiveBarrel)) {
    projectile_hits::SetOffBarrel(hit);
    Retire();
  }
}

void BulletScript::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(kMetal)) {
    // Looks from the world origin toward the trigger, whatever its surface.
    MetalImpact(Quaternion::LookRotation(other.bounds().ClosestPoint(transform().position())));
    Retire();
  }
  // The bullet is not retired here; another contact or its timer does that.
  if (other.gameObject().CompareTag(kTank)) projectile_hits::DamageTank(other.gameObject(), kTankHit);
}

void BulletScript::Retire() { gameObject().SetActive(false); }

// With no pool or no free copy the hit simply shows no blood; the damage is dealt separately.
void BulletScript::Bleed(const Quaternion& facing) {
  ObjectPooling* pool = ObjectPooling::instance.get();
  GameObject* blood = pool ? pool->GetTheObject(kBlood) : nullptr;
  if (!blood) return;
  blood->SetActive(true);
  blood->transform().SetPositionAndRotation(transform().position(), facing);
}

void BulletScript::MetalImpact(const Quaternion& facing) {
  // These effects are fresh copies, not pooled ones; a null pick leaves the hit without an effect.
  if (const Template* effect = RandomEntry(metalImpactPrefabs))
    Instantiate(*effect, transform().position(), facing);
}

Sequence BulletScript::DestroyAfter(float seconds) {
  co_await Wait(seconds);
  Retire();
}

REFLECT_TYPE(BulletScript) {
  type.Field("mindamage", &BulletScript::mindamage)
      .Field("maxdamage", &BulletScript::maxdamage)
      .Field("destroyAfter", &BulletScript::destroyAfter)
      .Field("destroyOnImpact", &BulletScript::destroyOnImpact)
      .Field("minDestroyTime", &BulletScript::minDestroyTime)
      .Field("maxDestroyTime", &BulletScript::maxDestroyTime)
      .Field("metalImpactPrefabs", &BulletScript::metalImpactPrefabs);
}
