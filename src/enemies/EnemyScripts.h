#pragma once
// The game's own layer on every enemy soldier: the floating life bar and hit
// score, the kill with its corpse, dropped weapon, coins and smoke, the
// slow-motion finish of a level's last kill, the win check, and the
// soldier's shots (fired when its behaviour calls BulletFire).
//
// It sits on the enemy's root object, outside the model ChildObj, so hiding
// the model on death leaves the finishing sequence running. The weapon
// MainWeaponObj may be held under the model (it follows the arms): on death
// it moves to the root where it is before it falls.
//
// Playertransform may be left empty in content: the first shot then aims at
// the active object tagged "Player" and keeps it. Without either, the shot
// is skipped.
#include <vector>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/event_list.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/template.h"
#include "platform/transform.h"
#include "platform/ui.h"

class EnemyScripts : public Component {
 public:
  bool isdead = false;
  Handle<GameObject> ChildObj;
  std::vector<Handle<Collider>> Ragdoll_colliders;
  Handle<GameObject> EnemyCanvas;
  // Its fill fraction is the soldier's life.
  Handle<Image> LifeFiller;
  Handle<Text> Lifetxt;
  Handle<Animator> _anim;
  AudioClip* DeathSound = nullptr;
  const Template* CoinsEffect = nullptr;
  Handle<GameObject> MainWeaponObj;
  std::vector<Handle<GameObject>> ChildWeaponsObjs;
  const Template* SmokeEffect = nullptr;
  Handle<GameObject> CompanentObj;
  Handle<Transform> BulletTransform;
  float bulletForce = 0.0f;
  Handle<ParticleSystem> MuzzleFlash;
  Handle<ParticleSystem> MuzzleSpark;
  Handle<Light> FlashLight;
  float LightDuration = 0.0f;
  // The corpse taken from the pool on death.
  Handle<GameObject> Obj;
  Handle<Transform> Playertransform;
  Handle<Animator> txtanim;
  Handle<Text> killtxt;
  int perhit = 0;
  int TotalScorePerPlayer = 0;
  EventList OnDeath;

  // `i` life points of damage; 100 empty a full bar.
  void EnemyBulletHit(float i);
  // One pooled bullet from the muzzle at the target's present position.
  void BulletFire();

 protected:
  void OnFrame() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void death();
  void DropWeapon();
  Transform* Target();
  Sequence Lerp(float duration);
  Sequence SlowMotionFinish(float duration);
  void RestoreTimeScale();
  Sequence Light_(float duration);

  // A slow-motion ramp is under way: the scale goes back to 1 if it is cut short.
  bool slowing_time_ = false;
};
