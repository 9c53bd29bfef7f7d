#include "enemies/EnemyScripts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "enemies/LifeBar.h"
#include "level/GameStatus.h"
#include "level/LevelManager.h"
#include "level/ObjectPooling.h"
#include "level/SetActive.h"
#include "level/UiManager.h"
#include "level/Variables.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/reflect.h"
#include "platform/shared_names.h"
#include "platform/time.h"
#include "player/LightFlash.h"
#include "player/PlayerRumble.h"

namespace {
const AnimatorState<EnemyScripts> kKillText("killtxt");
const PoolTag<ObjectPooling, EnemyScripts> kSkeleton("Skeleton");
const PoolTag<ObjectPooling, EnemyScripts> kEnemyBullet("EnemyBullet");
const ObjectTag<EnemyScripts> kPlayer("Player");

constexpr int kLowestHitScore = 5;
constexpr int kHighestHitScore = 14;
constexpr float kCoinsHeight = 0.6f;
constexpr float kFinishSeconds = 3.0f;
constexpr float kCorpseSeconds = 1.5f;
constexpr float kSlowestTimeScale = 0.1f;

void FaceMainCamera(GameObject& object, const Camera& camera) {
  if (object.activeInHierarchy()) object.transform().LookAt(camera.transform().position());
}

// A bullet whose sphere starts in a fixed solid collider (a wall, a deck) has
// hit it: the physics would push it out and let it fly on, to a player who
// cannot see, let alone hit, the one who fired. The shooter's own colliders,
// bodies and the character controllers are not walls.
bool StartsInWall(const GameObject& bullet, const Transform& shooter) {
  const SphereCollider* sphere = bullet.GetComponent<SphereCollider>();
  if (!sphere) return false;
  const Vector3 scale = bullet.transform().lossyScale();
  const float radius = sphere->radius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  const Vector3 centre = bullet.transform().TransformPoint(sphere->center());
  for (const Collider* collider :
       Physics::OverlapSphere(centre, radius, Physics::AllLayers, QueryTriggerInteraction::Ignore)) {
    if (collider->attachedRigidbody() || dynamic_cast<const CharacterController*>(collider)) continue;
    if (collider->transform().IsChildOf(shooter)) continue;
    return true;
  }
  return false;
}

void Play(const Handle<ParticleSystem>& particles) {
  if (ParticleSystem* p = particles.get()) p->Play();
}

// The kill that brings the counter to the level's total.
bool IsLevelsLastKill() {
  const LevelManager* level = LevelManager::instance.get();
  return level && Variables::Kills == level->TotalKills;
}

// A collider that wraps the part's mesh, so the dropped weapon lands on its
// real shape.
void AddFittedBox(GameObject& part) {
  BoxCollider& box = part.AddComponent<BoxCollider>();
  const MeshRenderer* renderer = part.GetComponent<MeshRenderer>();
  if (!renderer || !renderer->mesh) return;
  const Bounds bounds = renderer->mesh->bounds();
  box.setCenter(bounds.center);
  box.setSize(bounds.size());
}

}  // namespace

void EnemyScripts::OnFrame() {
  const Camera* camera = Camera::main();
  if (!camera) return;
  if (GameObject* canvas = EnemyCanvas.get()) FaceMainCamera(*canvas, *camera);
  if (Animator* label = txtanim.get()) FaceMainCamera(label->gameObject(), *camera);
}

// The ramp ends with the object's sequences (deactivated or destroyed); the
// time scale must not stay slowed.
void EnemyScripts::OnDisabled() {
  if (!gameObject().activeInHierarchy()) RestoreTimeScale();
}

void EnemyScripts::OnDestroyed() { RestoreTimeScale(); }

void EnemyScripts::RestoreTimeScale() {
  if (!slowing_time_) return;
  Time::setTimeScale(1.0f);
  slowing_time_ = false;
}

void EnemyScripts::EnemyBulletHit(float i) {
  SetActive(EnemyCanvas, true);
  Image* bar = LifeFiller.get();
  const float life = TakeLifePoints(bar, Lifetxt.get(), i);

  perhit = Random::Range(kLowestHitScore, kHighestHitScore + 1);
  if (Text* score = killtxt.get()) score->setText(Format::Str(perhit));
  // From its start, so that every hit pops its score up.
  if (Animator* pop = txtanim.get()) pop->Play(kKillText, 0, 0.0f);
  TotalScorePerPlayer += perhit;

  if (bar && life <= 0.0f && !isdead) {
    isdead = true;
    death();
  }
}

void EnemyScripts::death() {
  ++Variables::Kills;
  PlayerRumble::Kill();
  if (UiManager* hud = UiManager::instance.get()) hud->KillstxtUI(Variables::Kills);

  GameObject* model = ChildObj.get();
  ObjectPooling* pool = ObjectPooling::instance.get();
  Obj = pool ? pool->GetTheObject(kSkeleton) : nullptr;
  if (GameObject* corpse = Obj.get()) {
    corpse->SetActive(true);
    if (model) {
      corpse->transform().SetPositionAndRotation(model->transform().position(),
                                                 model->transform().rotation());
    }
  }
  if (model) model->SetActive(false);

  OnDeath.Invoke();
  DropWeapon();
  SetActive(EnemyCanvas, false);
  if (Animator* animator = _anim.get()) animator->setEnabled(false);
  if (AudioSource* source = GetComponent<AudioSource>(); source && DeathSound)
    source->PlayOneShot(DeathSound);
  StartSequence(Lerp(kFinishSeconds));
}

// A weapon held under the model would vanish with it: it leaves the hand for
// the enemy's root where it is, and falls from there.
void EnemyScripts::DropWeapon() {
  for (const Handle<GameObject>& part : ChildWeaponsObjs) {
    if (GameObject* p = part.get()) AddFittedBox(*p);
  }
  GameObject* weapon = MainWeaponObj.get();
  if (!weapon) return;
  if (weapon->transform().parent() != &transform()) weapon->transform().SetParent(&transform(), true);
  weapon->AddComponent<Rigidbody>();
}

Sequence EnemyScripts::Lerp(float duration) {
  // Where the model stood, although it is hidden by now.
  if (const GameObject* model = ChildObj.get(); model && CoinsEffect) {
    Instantiate(*CoinsEffect, model->transform().position() + Vector3{0.0f, kCoinsHeight, 0.0f},
                Quaternion::identity());
  }
  if (IsLevelsLastKill()) co_await SlowMotionFinish(duration);
  co_await Wait(kCorpseSeconds);

  GameObject* corpse = Obj.get();
  if (corpse) corpse->SetActive(false);
  SetActive(MainWeaponObj, false);
  if (corpse && SmokeEffect)
    Instantiate(*SmokeEffect, corpse->transform().position(), Quaternion::identity());
  if (IsLevelsLastKill() && Variables::LevelComplete == 0) {
    Variables::LevelComplete = 1;
    if (GameStatus* status = GameStatus::instance.get()) status->LevelComplete();
  }
  Destroy(gameObject());
}

Sequence EnemyScripts::SlowMotionFinish(float duration) {
  slowing_time_ = true;
  for (float elapsed = 0.0f; elapsed < duration; elapsed += Time::deltaTime()) {
    Time::setTimeScale(kSlowestTimeScale +
                       (1.0f - kSlowestTimeScale) * Math::Clamp01(elapsed / duration));
    co_await NextFrame();
  }
  RestoreTimeScale();
}

void EnemyScripts::BulletFire() {
  Transform* muzzle = BulletTransform.get();
  Transform* target = Target();
  ObjectPooling* pool = ObjectPooling::instance.get();
  if (!muzzle || !target || !pool) return;
  GameObject* bullet = pool->GetTheObject(kEnemyBullet);
  if (!bullet) return;

  // Pooled bullets have no parent: the local placement is the world one.
  bullet->transform().setLocalPosition(muzzle->position());
  bullet->transform().setRotation(muzzle->rotation());
  // Left inactive, the copy stays free in the pool.
  if (!StartsInWall(*bullet, transform())) {
    bullet->SetActive(true);
    if (Rigidbody* body = bullet->GetComponent<Rigidbody>())
      body->setVelocity((target->position() - muzzle->position()).normalized() * bulletForce);
  }

  Play(MuzzleFlash);
  Play(MuzzleSpark);
  StartSequence(Light_(LightDuration));
}

Transform* EnemyScripts::Target() {
  if (!Playertransform) {
    if (GameObject* player = GameObject::FindWithTag(kPlayer)) Playertransform = &player->transform();
  }
  return Playertransform.get();
}

Sequence EnemyScripts::Light_(float duration) { return FlashLightFor(FlashLight, duration); }

REFLECT_TYPE(EnemyScripts) {
  using E = EnemyScripts;
  type.Field("isdead", &E::isdead)
      .Field("ChildObj", &E::ChildObj)
      .Field("Ragdoll_colliders", &E::Ragdoll_colliders)
      .Field("EnemyCanvas", &E::EnemyCanvas)
      .Field("LifeFiller", &E::LifeFiller)
      .Field("Lifetxt", &E::Lifetxt)
      .Field("_anim", &E::_anim)
      .Field("DeathSound", &E::DeathSound)
      .Field("CoinsEffect", &E::CoinsEffect)
      .Field("MainWeaponObj", &E::MainWeaponObj)
      .Field("ChildWeaponsObjs", &E::ChildWeaponsObjs)
      .Field("SmokeEffect", &E::SmokeEffect)
      .Field("CompanentObj", &E::CompanentObj)
      .Field("BulletTransform", &E::BulletTransform)
      .Field("bulletForce", &E::bulletForce)
      .Field("MuzzleFlash", &E::MuzzleFlash)
      .Field("MuzzleSpark", &E::MuzzleSpark)
      .Field("FlashLight", &E::FlashLight)
      .Field("LightDuration", &E::LightDuration)
      .Field("Obj", &E::Obj)
      .Field("Playertransform", &E::Playertransform)
      .Field("txtanim", &E::txtanim)
      .Field("killtxt", &E::killtxt)
      .Field("perhit", &E::perhit)
      .Field("TotalScorePerPlayer", &E::TotalScorePerPlayer)
      .Field("OnDeath", &E::OnDeath)
      .Operation("EnemyBulletHit", &E::EnemyBulletHit)
      .Operation("BulletFire", &E::BulletFire);
}
