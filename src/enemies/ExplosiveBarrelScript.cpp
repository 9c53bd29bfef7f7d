/*
 * Watches the explode flag every frame and, once it is set, starts a single sequence that waits,
 * applies the blast and destroys the barrel's own object. One sphere query around the barrel finds
 * everything the blast reaches. Neighbouring barrels and soldiers are handed on to
 * projectile_hits, while bodies are pushed here directly.
 */
#include "enemies/ExplosiveBarrelScript.h"

#include "enemies/BlastMark.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/reflect.h"
#include "platform/shared_names.h"
#include "player/ProjectileHits.h"

namespace {
const ObjectTag<ExplosiveBarrelScript> kExplosiveBarrel("ExplosiveBarrel");
const ObjectTag<ExplosiveBarrelScript> kEnemy("Enemy");

constexpr float kBarrelForceScale = 30.0f;
constexpr float kBarrelDamage = 25.0f;
}  // namespace

void ExplosiveBarrelScript::OnFrame() {
  // Drawn again every frame, so the wait uses whichever value is current when the sequence reads
  // it.
  randomTime = Random::Range(minTime, maxTime);
  if (explode && !routineStarted) {
    StartSequence(Explosion());
    // explode stays set, so without this flag each later frame would start another blast.
    routineStarted = true;
  }
}

Sequence ExplosiveBarrelScript::Explosion() {
  co_await Wait(randomTime);
  if (Flame) Destroy(*Flame);
  const Vector3 centre = transform().position();
  if (destroyedBarrelPrefab) Instantiate(*destroyedBarrelPrefab, centre, transform().rotation());
  for (Collider* reached : Physics::OverlapSphere(centre, explosionRadius)) {
    GameObject& object = reached->gameObject();
    // The body may sit on a parent of the collider, but the layer tested is that of the collider's
    // own object. With the default force of 4000 the push is 4000 * 30 = 120000.
    if (Rigidbody* body = reached->attachedRigidbody(); body && object.layer() != kBlastProofLayer)
      body->AddExplosionForce(explosionForce * kBarrelForceScale, centre, explosionRadius);
    // Itself included: already exploding, it takes no notice.
    if (object.CompareTag(kExplosiveBarrel)) projectile_hits::SetOffBarrel(object);
    if (object.CompareTag(kEnemy)) projectile_hits::DamageSoldier(object, kBarrelDamage);
  }
  PlaceExplosionOnGround(explosionPrefab, centre);
  // Comes last because the sequence runs on the object being destroyed.
  Destroy(gameObject());
}

REFLECT_TYPE(ExplosiveBarrelScript) {
  type.Field("randomTime", &ExplosiveBarrelScript::randomTime)
      .Field("routineStarted", &ExplosiveBarrelScript::routineStarted)
      .Field("explode", &ExplosiveBarrelScript::explode)
      .Field("explosionPrefab", &ExplosiveBarrelScript::explosionPrefab)
      .Field("destroyedBarrelPrefab", &ExplosiveBarrelScript::destroyedBarrelPrefab)
      .Field("minTime", &ExplosiveBarrelScript::minTime)
      .Field("maxTime", &ExplosiveBarrelScript::maxTime)
      .Field("explosionRadius", &ExplosiveBarrelScript::explosionRadius)
      .Field("explosionForce", &ExplosiveBarrelScript::explosionForce)
      .Field("Flame", &ExplosiveBarrelScript::Flame);
}
