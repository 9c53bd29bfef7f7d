/*
 * Carries a grenade from throw to blast. Creation picks the throw force and adds the spin; start
 * applies that force along the forward axis and begins the fuse, whose wait ends in Explode. The
 * blast goes through the colliders within radius, pushes their bodies and passes tagged objects to
 * projectile_hits, then switches the grenade off and shakes the camera.
 */
#include "player/GrenadeScript.h"

#include "enemies/BlastMark.h"
#include "level/CameraShake.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/reflect.h"
#include "platform/shared_names.h"
#include "platform/transform.h"
#include "player/ProjectileHits.h"

namespace {
const ObjectTag<GrenadeScript> kEnemy("Enemy");
const ObjectTag<GrenadeScript> kTank("Tank");
const ObjectTag<GrenadeScript> kExplosiveBarrel("ExplosiveBarrel");

constexpr int kLeastSpin = 500;
constexpr int kMostSpin = 1500;  // exclusive
constexpr float kPushScale = 5.0f;
constexpr float kPushLift = 3.0f;
}  // namespace

void GrenadeScript::OnCreated() {
  // Replaces any authored throwForce, and has to happen before OnStart applies it.
  throwForce = Random::Range(minimumForce, maximumForce);
  if (Rigidbody* body = GetComponent<Rigidbody>())
    body->AddRelativeTorque({static_cast<float>(Random::Range(kLeastSpin, kMostSpin)), 0.0f, 0.0f});
}

void GrenadeScript::OnStart() {
  if (Rigidbody* body = GetComponent<Rigidbody>()) body->AddForce(transform().forward() * throwForce);
  StartSequence(Fuse());
}

void GrenadeScript::OnContactBegin(const Collision&) {
  if (impactSound) impactSound->Play();
}

Sequence GrenadeScript::Fuse() {
  co_await Wait(grenadeTimer);
  Explode();
}

void GrenadeScript::Explode() {
  const Vector3 centre = transform().position();
  PlaceExplosionOnGround(explosionPrefab, centre);
  // Hits count per collider, not per target: three tagged parts of one tank in range cost it 3 *
  // 100 = 300 points.
  for (Collider* collider : Physics::OverlapSphere(centre, radius)) {
    GameObject& object = collider->gameObject();
    Rigidbody* body = collider->attachedRigidbody();
    // The layer tested is that of the collider's own object, which may be a child of the body's.
    // It blocks only the push; damage below still applies. With the default power the force is 350
    // * 5 = 1750.
    if (body && object.layer() != kBlastProofLayer)
      body->AddExplosionForce(power * kPushScale, centre, radius, kPushLift);
    if (object.CompareTag(kEnemy)) {
      if (BloodFx) Instantiate(*BloodFx, collider->bounds().ClosestPoint(centre), Quaternion::identity());
      projectile_hits::DamageSoldier(object, kSoldierDamage);
    } else if (object.CompareTag(kTank)) {
      projectile_hits::DamageTank(object, kTankDamage);
    } else if (object.CompareTag(kExplosiveBarrel)) {
      projectile_hits::SetOffBarrel(object);
    }
  }
  gameObject().SetActive(false);
  if (CameraShake* shake = CameraShake::instance.get()) shake->CameraShake_();
}

REFLECT_TYPE(GrenadeScript) {
  type.Field("grenadeTimer", &GrenadeScript::grenadeTimer)
      .Field("explosionPrefab", &GrenadeScript::explosionPrefab)
      .Field("radius", &GrenadeScript::radius)
      .Field("power", &GrenadeScript::power)
      .Field("minimumForce", &GrenadeScript::minimumForce)
      .Field("maximumForce", &GrenadeScript::maximumForce)
      .Field("throwForce", &GrenadeScript::throwForce)
      .Field("impactSound", &GrenadeScript::impactSound)
      .Field("BloodFx", &GrenadeScript::BloodFx);
}
