#pragma once
// Every carried weapon, the grenade included: fires pooled bullets at the
// screen centre at a fixed rate, counts the magazine and reloads, toggles the
// scope, plays knife, inspect and holster animations, throws grenades, sways
// with the look input and keeps the HUD's ammunition and name current.
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/rendering.h"
#include "platform/template.h"

class AutomaticGunScriptVarnok : public Component {
 public:
  struct spawnpoints {
    Handle<Transform> casingSpawnPoint;
    Handle<Transform> bulletSpawnPoint;
    Handle<Transform> grenadeSpawnPoint;
  };
  struct soundClips {
    AudioClip* shootSound = nullptr;
    AudioClip* takeOutSound = nullptr;
    AudioClip* holsterSound = nullptr;
    AudioClip* reloadSoundOutOfAmmo = nullptr;
    AudioClip* reloadSoundAmmoLeft = nullptr;
    AudioClip* aimSound = nullptr;
    AudioClip* KnifeAttack1 = nullptr;
    AudioClip* KnifeAttack2 = nullptr;
  };

  float minDamage = 0.0f;
  float maxDamage = 0.0f;
  Ray ray;
  RaycastHit hit;
  Handle<Animator> anim;
  Handle<::Camera> gunCamera;
  float fovSpeed = 15.0f;
  float defaultFov = 40.0f;
  float aimFov = 25.0f;
  std::string weaponName;
  std::string storedWeaponName;
  bool weaponSway = false;
  float swayAmount = 0.02f;
  float maxSwayAmount = 0.06f;
  float swaySmoothValue = 4.0f;
  Vector3 initialSwayPosition;
  float lastFired = 0.0f;
  float fireRate = 0.0f;
  bool autoReload = false;
  float autoReloadDelay = 0.0f;
  bool isReloading = false;
  bool hasBeenHolstered = false;
  bool holstered = false;
  bool isRunning = false;
  bool isAiming = false;
  bool isWalking = false;
  bool isInspecting = false;
  int currentAmmo = 0;
  int ammo = 0;
  bool outOfAmmo = false;
  float bulletForce = 400.0f;
  float showBulletInMagDelay = 0.6f;
  Handle<Renderer> bulletInMagRenderer;
  float grenadeSpawnDelay = 0.0f;
  bool randomMuzzleflash = false;
  int minRandomValue = 1;
  int maxRandomValue = 5;
  int randomMuzzleflashValue = 0;
  bool enableMuzzleflash = true;
  Handle<ParticleSystem> muzzleParticles;
  bool enableSparks = true;
  Handle<ParticleSystem> sparkParticles;
  int minSparkEmission = 1;
  int maxSparkEmission = 7;
  Handle<Light> muzzleflashLight;
  float lightDuration = 0.02f;
  Handle<AudioSource> mainAudioSource;
  Handle<AudioSource> shootAudioSource;
  Handle<AudioSource> KnifeAudioSound;
  bool IsBomb = false;
  bool IsBigCasing = false;
  spawnpoints Spawnpoints;
  soundClips SoundClips;
  bool soundHasPlayed = false;
  int zoomCount = 0;
  Handle<::Camera> GunCameraZoom;
  Handle<::Camera> ZoomCamera;
  int zoomindex = 0;
  const Template* GernadeObj = nullptr;
  std::vector<std::string> EnemyTags;
  int ind = 0;

  void AutoFire();
  void AnimationFire();
  void FireFunc();
  void Reload();
  void AnimationCheck();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void Setup();
  void Sway();
  void ToggleScope();
  void KnifeAttack();
  void ThrowGrenade();
  void CheckMagazine();
  void ToggleHolster();
  void RelaxAim();
  void ReloadOutOfAmmo();
  void EmitMuzzleFlash(bool withLight);
  Vector3 AimPoint(const Transform& muzzle) const;
  void PlayState(std::string_view state);
  Sequence GrenadeSpawnDelay();
  Sequence AutoReload();
  Sequence ShowBulletInMag();
  Sequence MuzzleFlashLight();
  SequenceHandle auto_reload_;
  // lastFired at full precision: frame times are sums of frame deltas, and a
  // float would turn an exact tie (six 1/60 s frames against 0.1 s) into noise.
  double last_fired_at_ = 0.0;
};
REFLECTED_RECORD(AutomaticGunScriptVarnok::spawnpoints);
REFLECTED_RECORD(AutomaticGunScriptVarnok::soundClips);
