/*
 * Carries a tank from its last hit to its wreck in three steps. EnemyBulletHit drains the bar and
 * raises `explode`, OnFrame sees the flag and starts the Explosion sequence once, and the sequence
 * waits, applies the blast and blackens the material. The flags are fields, so setting `explode`
 * from elsewhere also sets the tank off, without a hit.
 */
#include "enemies/tankscript.h"

#include "enemies/BlastMark.h"
#include "enemies/EnemyScripts.h"
#include "enemies/LifeBar.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/reflect.h"
#include "platform/shared_names.h"
#include "player/ProjectileHits.h"

namespace {
const ObjectTag<tankscript> kExplosiveBarrel("ExplosiveBarrel");
const ObjectTag<tankscript> kEnemy("Enemy");

constexpr float kTankForceScale = 100.0f;
constexpr float kTankDamage = 100.0f;

// The soldier layer of the collider's own object; a soldier's hit collider
// under its model carries a receiver pointing to the layer on its root
// instead, and the blast reaches the layer through it.
void HurtSoldier(GameObject& reached) {
  if (EnemyScripts* soldier = reached.GetComponent<EnemyScripts>())
    soldier->EnemyBulletHit(kTankDamage);
  else
    projectile_hits::DamageSoldier(reached, kTankDamage);
}
}  // namespace

void tankscript::OnStart() {
  // The material is shared, so a starting tank also whitens one that an earlier blast had
  // blackened.
  if (_tankmaterial) _tankmaterial->setColor(Color::white());
}

void tankscript::OnFrame() {
  // The delay is drawn anew every frame, and Explosion uses the value that stands when it reaches
  // its wait.
  randomTime = Random::Range(minTime, maxTime);
  // `explode` is not lowered again; routineStarted is what keeps the blast from starting anew on
  // every later frame.
  if (explode && !routineStarted) {
    StartSequence(Explosion());
    routineStarted = true;
  }
}

void tankscript::EnemyBulletHit(float i) {
  Image* bar = fillerimg.get();
  // The bar itself holds the tank's remaining life, so a tank without one cannot be worn down by
  // hits.
  if (!bar) return;
  const float fill = TakeLifePoints(bar, lifetxt.get(), i);
  Log::Info(Format::Str(fill));
  if (fill <= 0.0f) {
    explode = true;
    if (Canvas* display = UIcanvas.get()) display->gameObject().SetActive(false);
  }
}

Sequence tankscript::Explosion() {
  co_await Wait(randomTime);
  // The centre is read after the wait, so the blast happens where the tank is by then, not where
  // it was hit.
  const Vector3 centre = transform().position();
  // The loop goes by collider, not by object: a body with several colliders in range is pushed
  // once for each. With the default force the push is 4000 * 100 = 400000.
  for (Collider* reached : Physics::OverlapSphere(centre, explosionRadius)) {
    GameObject& object = reached->gameObject();
    if (Rigidbody* body = reached->attachedRigidbody())
      body->AddExplosionForce(explosionForce * kTankForceScale, centre, explosionRadius);
    // The tags are read from the collider's own object, so a tag on a parent alone does not count.
    if (object.CompareTag(kExplosiveBarrel)) projectile_hits::SetOffBarrel(object);
    if (object.CompareTag(kEnemy)) HurtSoldier(object);
  }
  PlaceExplosionOnGround(explosionPrefab, centre);
  if (_tankmaterial) _tankmaterial->setColor(Color::black());
}

REFLECT_TYPE(tankscript) {
  type.Field("randomTime", &tankscript::randomTime)
      .Field("routineStarted", &tankscript::routineStarted)
      .Field("explode", &tankscript::explode)
      .Field("explosionPrefab", &tankscript::explosionPrefab)
      .Field("explosionpoint", &tankscript::explosionpoint)
      .Field("minTime", &tankscript::minTime)
      .Field("maxTime", &tankscript::maxTime)
      .Field("explosionRadius", &tankscript::explosionRadius)
      .Field("explosionForce", &tankscript::explosionForce)
      .Field("Tyres", &tankscript::Tyres)
      .Field("UIcanvas", &tankscript::UIcanvas)
      .Field("fillerimg", &tankscript::fillerimg)
      .Field("lifetxt", &tankscript::lifetxt)
      .Field("_tankmaterial", &tankscript::_tankmaterial)
      .Operation("EnemyBulletHit", &tankscript::EnemyBulletHit);
}
