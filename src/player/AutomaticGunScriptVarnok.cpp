/*
 * Runs one carried weapon from its frame hook. AnimationCheck first turns the animator's state
 * into isReloading and isInspecting, and the input handling after it goes by those flags. Shots
 * from the fire key and from AutoFire's ray meet in FireFunc, which holds the fire rate, takes a
 * round and hands over to AnimationFire for the bullet, its feedback and the casing. CheckMagazine
 * runs after both and starts the delayed reload once the count is zero. Timed steps are sequences,
 * and bullets and casings come from the shared ObjectPooling instance.
 */
#include "player/AutomaticGunScriptVarnok.h"

#include "level/ObjectPooling.h"
#include "level/UiManager.h"
#include "level/Variables.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/shared_names.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/vibration.h"
#include "player/LightFlash.h"
#include "player/feedback/ShotFeedback.h"

namespace {
using Gun = AutomaticGunScriptVarnok;
// "Inspect" names two things: this trigger, which OnFrame sets on the inspect key, and the state
// kInspect, which AnimationCheck looks for to learn that the animation is playing.
const AnimatorParameter<Gun> kInspectTrigger("Inspect");
const AnimatorParameter<Gun> kHolster("Holster");
const AnimatorParameter<Gun> kWalk("Walk");
const AnimatorParameter<Gun> kRun("Run");
const AnimatorParameter<Gun> kAim("Aim");
const AnimatorParameter<Gun> kOutOfAmmo("Out Of Ammo");
const AnimatorState<Gun> kReloadOutOfAmmo("Reload Out Of Ammo");
const AnimatorState<Gun> kReloadAmmoLeft("Reload Ammo Left");
const AnimatorState<Gun> kInspect("Inspect");
const AnimatorState<Gun> kKnifeAttack1("Knife Attack 1");
const AnimatorState<Gun> kKnifeAttack2("Knife Attack 2");
const AnimatorState<Gun> kGrenadeThrow("GrenadeThrow");
const AnimatorState<Gun> kAimFire("Aim Fire");
const AnimatorState<Gun> kFire("Fire");
const PoolTag<ObjectPooling, Gun> kBullet("Bullet");
const PoolTag<ObjectPooling, Gun> kBigCasing("BigCasing");
const PoolTag<ObjectPooling, Gun> kSmallCasing("SmallCasing");

// AutoFire's ray ends here, so a target farther off does not set off a shot.
constexpr float kAutoFireRange = 1000.0f;
// When the centre ray meets nothing, AimPoint takes the point this far along it, so the bullet
// still flies toward the crosshair.
constexpr float kAimDistanceWithoutHit = 1000.0f;
constexpr int kShotVibrationMilliseconds = 30;
// Shot times closer than this are the same instant: they differ only by the
// rounding of summed frame deltas.
constexpr double kSameInstant = 1e-9;

// Null while there is no UiManager, so callers test the result; the weapon works on without a HUD.
UiManager* Hud() { return UiManager::instance.get(); }

void SetCameraObjectActive(const Handle<::Camera>& camera, bool active) {
  if (camera) camera->gameObject().SetActive(active);
}

// The new clip replaces the one on the source. Aim, holster and reload sounds share
// mainAudioSource, so a later one cuts off an earlier one.
void PlayClip(const Handle<AudioSource>& source, AudioClip* clip) {
  if (!source) return;
  source->clip = clip;
  source->Play();
}

// There is no dead zone: the slightest non-zero reading on either axis counts as moving.
bool MovementAxisHeld() {
  return TouchControls::GetAxisRaw("Vertical") != 0.0f ||
         TouchControls::GetAxisRaw("Horizontal") != 0.0f;
}

// An inactive pooled copy, activated and placed at `point`; null when the
// pool has none to give.
GameObject* LaunchFromPool(const std::string& tag, const Transform& point) {
  // The copy is activated first and placed afterwards, so code run by the activation itself still
  // sees the place of its last use.
  ObjectPooling* pool = ObjectPooling::instance.get();
  GameObject* copy = pool ? pool->GetTheObject(tag) : nullptr;
  if (!copy) return nullptr;
  copy->SetActive(true);
  copy->transform().SetPositionAndRotation(point.position(), point.rotation());
  return copy;
}
}  // namespace

// Replaces whatever `anim` was set to with the Animator on this object, or with none. The muzzle
// light starts dark and is lit later through MuzzleFlashLight.
void AutomaticGunScriptVarnok::OnCreated() {
  anim = GetComponent<Animator>();
  Vibration::Init();
  if (muzzleflashLight) muzzleflashLight->setEnabled(false);
}

// The first enable comes before the first start, so the start runs the first
// setup and every later enable (a weapon switch) runs it again.
void AutomaticGunScriptVarnok::OnEnabled() {
  if (ind >= 1) Setup();
}

void AutomaticGunScriptVarnok::OnStart() {
  // `ind` is a reflected field and may come preset. At 1 or more OnEnabled has already done the
  // setup, so it must not run again here; a negative value gets no setup from either hook.
  if (ind != 0) return;
  Setup();
  ind = 1;
}

// Fills the magazine as well, so switching away and back reloads: a weapon left with 3 of 30
// rounds returns with 30. The count must be set before the HUD is used by OnFrame, which shows
// currentAmmo from then on.
void AutomaticGunScriptVarnok::Setup() {
  UiManager* hud = Hud();
  if (hud) hud->WeaponsselectionUI(IsBomb);
  storedWeaponName = weaponName;
  currentAmmo = ammo;
  if (hud) {
    hud->Ammotxt(static_cast<float>(ammo));
    hud->WeaponNameUI(weaponName);
  }
  initialSwayPosition = transform().localPosition();
  if (shootAudioSource) shootAudioSource->clip = SoundClips.shootSound;
  if (zoomindex == 1) zoomindex = 0;
  SetCameraObjectActive(GunCameraZoom, true);
  // A weapon marked IsBomb leaves ZoomCamera and the zoom picture as it finds them.
  if (!IsBomb) {
    SetCameraObjectActive(ZoomCamera, false);
    if (hud) hud->ForZoomImgUI(false);
  }
}

void AutomaticGunScriptVarnok::OnFrame() {
  // Has to come first, because the tests below read the flags it sets. A state played later in
  // this frame shows up in them at the next frame's check at the earliest.
  AnimationCheck();
  if (weaponSway) Sway();
  AutoFire();
  if (TouchControls::GetKeyDown(VirtualKey::A)) ToggleScope();
  // Rolled every frame, shot or no shot, and after AutoFire: an automatic shot goes by the
  // previous frame's number, a shot from the fire key below by this one.
  if (randomMuzzleflash) randomMuzzleflashValue = Random::Range(minRandomValue, maxRandomValue);
  // Written between the two ways of firing, so a round spent by AutoFire shows at once and one
  // spent by the fire key shows a frame later.
  if (UiManager* hud = Hud()) hud->Ammotxt(static_cast<float>(currentAmmo));
  if (TouchControls::GetKeyDown(VirtualKey::K) && !isInspecting) KnifeAttack();
  if (TouchControls::GetKeyDown(VirtualKey::G) && !isInspecting) ThrowGrenade();
  // FireFunc does not look at these flags itself, so the caller must. If AutoFire has already
  // fired in this frame, FireFunc turns this second call down, as no time has passed since.
  if (TouchControls::GetKey(VirtualKey::F) && !outOfAmmo && !isReloading && !isInspecting &&
      !isRunning)
    FireFunc();
  // Comes after both ways of firing, so the last round sets outOfAmmo in the frame it leaves. Set
  // any later, another shot could take the count from 0 to -1, which CheckMagazine does not take
  // for empty.
  CheckMagazine();
  if (TouchControls::GetKeyDown(VirtualKey::T) && anim) anim->SetTrigger(kInspectTrigger);
  if (TouchControls::GetKeyDown(VirtualKey::E)) ToggleHolster();
  if (anim) anim->SetBool(kHolster, holstered);
  // Follows CheckMagazine because Reload picks its animation by outOfAmmo, which is up to date
  // only from there on.
  if (TouchControls::GetKeyDown(VirtualKey::W) && !isReloading && !isInspecting) Reload();
  const bool moving = MovementAxisHeld();
  if (anim) anim->SetBool(kWalk, moving && !isRunning);
  // Updated after the fire test and the Walk flag, which therefore use last frame's value. When a
  // run begins, Walk and Run are both true for one frame, and then Walk drops.
  isRunning = TouchControls::GetKey(VirtualKey::R) && moving;
  if (anim) anim->SetBool(kRun, isRunning);
}

// The flags tell what layer 0 of the animator is playing, not what was asked for: Reload does not
// set isReloading itself. They are worked out afresh at each call, so a value written from outside
// lasts only until the next one.
void AutomaticGunScriptVarnok::AnimationCheck() {
  const AnimatorStateInfo state = anim ? anim->GetCurrentAnimatorStateInfo(0) : AnimatorStateInfo{};
  isReloading = state.IsName(kReloadOutOfAmmo) || state.IsName(kReloadAmmoLeft);
  isInspecting = state.IsName(kInspect);
}

// Moves the weapon against the look input, around the place Setup stored. With the default
// swayAmount of 0.02 an input of 2 gives -0.04, while 5 gives -0.1 and is held at -0.06. Each
// frame covers a share of the way left: at 60 frames a second and a swaySmoothValue of 4 that is
// one fifteenth, so the weapon eases in and never jumps.
void AutomaticGunScriptVarnok::Sway() {
  const float offsetX = -TouchControls::GetAxisRaw("Mouse X") * swayAmount;
  const float offsetY = -TouchControls::GetAxisRaw("Mouse Y") * swayAmount;
  const Vector3 target =
      initialSwayPosition + Vector3{Math::Clamp(offsetX, -maxSwayAmount, maxSwayAmount),
                                    Math::Clamp(offsetY, -maxSwayAmount, maxSwayAmount), 0.0f};
  transform().setLocalPosition(
      Vector3::Lerp(transform().localPosition(), target, Time::deltaTime() * swaySmoothValue));
}

void AutomaticGunScriptVarnok::AutoFire() {
  const Transform* muzzle = Spawnpoints.bulletSpawnPoint.get();
  // The ray follows the barrel, unlike AimPoint's, which goes through the screen centre. A miss
  // returns before RelaxAim, so with nothing in front the aim stays as it was.
  if (!muzzle || !Physics::Raycast(muzzle->position(), muzzle->forward(), hit, kAutoFireRange)) return;
  for (const std::string& enemyTag : EnemyTags) {
    if (hit.collider()->CompareTag(enemyTag) && !isReloading) {
      // These tests, with isReloading above, are the ones FireFunc leaves to its callers.
      if (Variables::AutoFire && !outOfAmmo && !isInspecting && !isRunning && !IsBomb) FireFunc();
    } else {
      RelaxAim();
    }
  }
}

// The view closes in on defaultFov by a share of the gap each frame. With fovSpeed 15 at 60 frames
// a second the share is a quarter, so a view of 25 goes to 28.75 on its way to 40. Clearing
// soundHasPlayed lets the next ToggleScope play the aim sound again; the scope cameras and
// zoomCount are left alone.
void AutomaticGunScriptVarnok::RelaxAim() {
  if (gunCamera) {
    gunCamera->fieldOfView =
        Math::Lerp(gunCamera->fieldOfView, defaultFov, fovSpeed * Time::deltaTime());
  }
  isAiming = false;
  if (anim) anim->SetBool(kAim, false);
  soundHasPlayed = false;
}

void AutomaticGunScriptVarnok::ToggleScope() {
  isAiming = true;
  // zoomCount holds the scope's state between calls: 0 means the next call puts the scope on, any
  // other value that it takes it off.
  const bool scopeOn = zoomCount == 0;
  // The new camera goes on before the old one goes off, so there is no moment between them with
  // both switched off.
  SetCameraObjectActive(scopeOn ? ZoomCamera : GunCameraZoom, true);
  SetCameraObjectActive(scopeOn ? GunCameraZoom : ZoomCamera, false);
  if (UiManager* hud = Hud()) hud->ForZoomImgUI(scopeOn);
  zoomCount = scopeOn ? 1 : 0;
  // Plays once and then stays quiet through further toggles until RelaxAim clears the flag.
  if (!soundHasPlayed) {
    PlayClip(mainAudioSource, SoundClips.aimSound);
    soundHasPlayed = true;
  }
}

void AutomaticGunScriptVarnok::KnifeAttack() {
  // The states and the clips pair crosswise.
  if (Random::Range(0, 2) == 1) {
    PlayState(kKnifeAttack1);
    PlayClip(KnifeAudioSound, SoundClips.KnifeAttack2);
  } else {
    PlayState(kKnifeAttack2);
    PlayClip(KnifeAudioSound, SoundClips.KnifeAttack1);
  }
}

void AutomaticGunScriptVarnok::ThrowGrenade() {
  StartSequence(GrenadeSpawnDelay());
  PlayState(kGrenadeThrow);
}

// The spawn point is read after the wait, so the grenade leaves from where the point is by then,
// not from where it was at the key press. The copy is made from the template and not taken from
// the pool.
Sequence AutomaticGunScriptVarnok::GrenadeSpawnDelay() {
  co_await Wait(grenadeSpawnDelay);
  const Transform* point = Spawnpoints.grenadeSpawnPoint.get();
  if (!GernadeObj || !point) co_return;
  Instantiate(*GernadeObj, point->position(), point->rotation()).SetActive(true);
}

// Runs every frame, so it also clears outOfAmmo by itself as soon as the magazine is filled.
void AutomaticGunScriptVarnok::CheckMagazine() {
  if (currentAmmo != 0) {
    outOfAmmo = false;
    if (anim) anim->SetBool(kOutOfAmmo, false);
    return;
  }
  outOfAmmo = true;
  autoReload = true;
  // The handle lets only one AutoReload wait at a time. Without it every frame of the delay would
  // start another: about sixty in a one-second wait at 60 frames a second.
  if (!isReloading && !IsSequenceRunning(auto_reload_)) auto_reload_ = StartSequence(AutoReload());
}

// Toggles from hasBeenHolstered, so a value written into `holstered` from outside is overwritten
// here. OnFrame passes the result on to the animator.
void AutomaticGunScriptVarnok::ToggleHolster() {
  holstered = !hasBeenHolstered;
  hasBeenHolstered = holstered;
  PlayClip(mainAudioSource, holstered ? SoundClips.holsterSound : SoundClips.takeOutSound);
}

void AutomaticGunScriptVarnok::FireFunc() {
  const double now = Time::timeAsDouble();
  // A value written into lastFired from outside counts.
  if (static_cast<float>(last_fired_at_) != lastFired) last_fired_at_ = lastFired;
  // The interval must be passed, not just reached. At a fireRate of 10 it is 0.1 s: six frames of
  // 1/60 s make a tie, which does not count, and the shot goes on the seventh. A fireRate of 0
  // makes the interval infinite, so the weapon does not fire.
  if (!(now - last_fired_at_ > 1.0 / static_cast<double>(fireRate) + kSameInstant)) return;
  last_fired_at_ = now;
  // Both copies of the time are written together; otherwise the comparison above would take the
  // old float for a value set from outside.
  lastFired = static_cast<float>(now);
  --currentAmmo;
  PlayClip(shootAudioSource, SoundClips.shootSound);

  PlayState(isAiming ? kAimFire : kFire);
  // Without random flashes the aim decides about the light. With them, sparks and flash come only
  // on a roll of 1, and aiming makes no difference.
  if (!randomMuzzleflash) {
    // An aimed shot flashes without the light.
    if (isAiming) EmitMuzzleFlash(false);
    else if (enableMuzzleflash) EmitMuzzleFlash(true);
  } else if (randomMuzzleflashValue == 1) {
    if (enableSparks && sparkParticles)
      sparkParticles->Emit(Random::Range(minSparkEmission, maxSparkEmission));
    if (enableMuzzleflash) EmitMuzzleFlash(true);
  }
  AnimationFire();
}

void AutomaticGunScriptVarnok::EmitMuzzleFlash(bool withLight) {
  if (muzzleParticles) muzzleParticles->Emit(1);
  if (withLight) StartSequence(MuzzleFlashLight());
}

Sequence AutomaticGunScriptVarnok::MuzzleFlashLight() {
  return FlashLightFor(muzzleflashLight, lightDuration);
}

// The bullet starts at the muzzle, beside the line of sight, so it needs the point the crosshair
// rests on and not merely the camera's direction. Viewport coordinates run from 0 to 1, which
// makes 0.5, 0.5 the centre of the screen.
Vector3 AutomaticGunScriptVarnok::AimPoint(const Transform& muzzle) const {
  // Without its camera the weapon aims down its barrel.
  const Ray centre = GunCameraZoom ? GunCameraZoom->ViewportPointToRay({0.5f, 0.5f, 0.0f})
                                   : Ray(muzzle.position(), muzzle.forward());
  RaycastHit aimed;
  return Physics::Raycast(centre, aimed) ? aimed.point() : centre.GetPoint(kAimDistanceWithoutHit);
}

void AutomaticGunScriptVarnok::AnimationFire() {
  if (const Transform* muzzle = Spawnpoints.bulletSpawnPoint.get()) {
    const Vector3 aim = AimPoint(*muzzle);
    // The velocity is set, not added to, so a reused bullet loses the speed of its last flight.
    // The direction is normalised, so the speed is bulletForce whatever the distance. If the pool
    // gives nothing, the round is spent all the same and the feedback, vibration and casing still
    // follow.
    if (GameObject* bullet = LaunchFromPool(kBullet, *muzzle)) {
      if (auto* body = bullet->GetComponent<Rigidbody>())
        body->setVelocity((aim - muzzle->position()).normalized() * bulletForce);
    }
    if (auto* feedback = GetComponent<ShotFeedback>()) feedback->Shot(*muzzle, aim);
  }
  Vibration::Vibrate(kShotVibrationMilliseconds);
  if (const Transform* ejector = Spawnpoints.casingSpawnPoint.get())
    LaunchFromPool(IsBigCasing ? kBigCasing : kSmallCasing, *ejector);
}

// The magazine is full at once and the animation only follows; what holds fire meanwhile is
// isReloading, from the next AnimationCheck on. outOfAmmo has to be read before it is cleared,
// since it picks the animation.
void AutomaticGunScriptVarnok::Reload() {
  if (outOfAmmo) {
    ReloadOutOfAmmo();
  } else {
    PlayState(kReloadAmmoLeft);
    PlayClip(mainAudioSource, SoundClips.reloadSoundAmmoLeft);
    if (bulletInMagRenderer) bulletInMagRenderer->setEnabled(true);
  }
  outOfAmmo = false;
  currentAmmo = ammo;
}

// Hides the round in the magazine while the empty one is changed; ShowBulletInMag brings it back
// after showBulletInMagDelay. It leaves the count and the flags to its callers, Reload and
// AutoReload.
void AutomaticGunScriptVarnok::ReloadOutOfAmmo() {
  PlayState(kReloadOutOfAmmo);
  PlayClip(mainAudioSource, SoundClips.reloadSoundOutOfAmmo);
  if (bulletInMagRenderer) {
    bulletInMagRenderer->setEnabled(false);
    StartSequence(ShowBulletInMag());
  }
}

Sequence AutomaticGunScriptVarnok::AutoReload() {
  co_await Wait(autoReloadDelay);
  // A Reload by key during the wait has cleared outOfAmmo, and then the animation is not played a
  // second time.
  if (outOfAmmo) ReloadOutOfAmmo();
  outOfAmmo = false;
  autoReload = false;
  currentAmmo = ammo;
}

Sequence AutomaticGunScriptVarnok::ShowBulletInMag() {
  co_await Wait(showBulletInMagDelay);
  if (bulletInMagRenderer) bulletInMagRenderer->setEnabled(true);
}

// The last argument starts the state from its beginning even if it is already playing, so each
// shot of a burst shows its own recoil from the start.
void AutomaticGunScriptVarnok::PlayState(std::string_view state) {
  if (anim) anim->Play(state, 0, 0.0f);
}

REFLECT_TYPE(AutomaticGunScriptVarnok::spawnpoints) {
  using S = AutomaticGunScriptVarnok::spawnpoints;
  type.Field("casingSpawnPoint", &S::casingSpawnPoint)
      .Field("bulletSpawnPoint", &S::bulletSpawnPoint)
      .Field("grenadeSpawnPoint", &S::grenadeSpawnPoint);
}

REFLECT_TYPE(AutomaticGunScriptVarnok::soundClips) {
  using S = AutomaticGunScriptVarnok::soundClips;
  type.Field("shootSound", &S::shootSound)
      .Field("takeOutSound", &S::takeOutSound)
      .Field("holsterSound", &S::holsterSound)
      .Field("reloadSoundOutOfAmmo", &S::reloadSoundOutOfAmmo)
      .Field("reloadSoundAmmoLeft", &S::reloadSoundAmmoLeft)
      .Field("aimSound", &S::aimSound)
      .Field("KnifeAttack1", &S::KnifeAttack1)
      .Field("KnifeAttack2", &S::KnifeAttack2);
}

// `ray` and `hit` stay out: rays and ray-cast hits have no reflected form.
REFLECT_TYPE(AutomaticGunScriptVarnok) {
  using G = AutomaticGunScriptVarnok;
  // The precise last_fired_at_ is private and not listed. Outside code can reach only lastFired,
  // and FireFunc notices when the two differ.
  type.Field("minDamage", &G::minDamage)
      .Field("maxDamage", &G::maxDamage)
      .Field("anim", &G::anim)
      .Field("gunCamera", &G::gunCamera)
      .Field("fovSpeed", &G::fovSpeed)
      .Field("defaultFov", &G::defaultFov)
      .Field("aimFov", &G::aimFov)
      .Field("weaponName", &G::weaponName)
      .Field("storedWeaponName", &G::storedWeaponName)
      .Field("weaponSway", &G::weaponSway)
      .Field("swayAmount", &G::swayAmount)
      .Field("maxSwayAmount", &G::maxSwayAmount)
      .Field("swaySmoothValue", &G::swaySmoothValue)
      .Field("initialSwayPosition", &G::initialSwayPosition)
      .Field("lastFired", &G::lastFired)
      .Field("fireRate", &G::fireRate)
      .Field("autoReload", &G::autoReload)
      .Field("autoReloadDelay", &G::autoReloadDelay)
      .Field("isReloading", &G::isReloading)
      .Field("hasBeenHolstered", &G::hasBeenHolstered)
      .Field("holstered", &G::holstered)
      .Field("isRunning", &G::isRunning)
      .Field("isAiming", &G::isAiming)
      .Field("isWalking", &G::isWalking)
      .Field("isInspecting", &G::isInspecting)
      .Field("currentAmmo", &G::currentAmmo)
      .Field("ammo", &G::ammo)
      .Field("outOfAmmo", &G::outOfAmmo)
      .Field("bulletForce", &G::bulletForce)
      .Field("showBulletInMagDelay", &G::showBulletInMagDelay)
      .Field("bulletInMagRenderer", &G::bulletInMagRenderer)
      .Field("grenadeSpawnDelay", &G::grenadeSpawnDelay)
      .Field("randomMuzzleflash", &G::randomMuzzleflash)
      .Field("minRandomValue", &G::minRandomValue)
      .Field("maxRandomValue", &G::maxRandomValue)
      .Field("randomMuzzleflashValue", &G::randomMuzzleflashValue)
      .Field("enableMuzzleflash", &G::enableMuzzleflash)
      .Field("muzzleParticles", &G::muzzleParticles)
      .Field("enableSparks", &G::enableSparks)
      .Field("sparkParticles", &G::sparkParticles)
      .Field("minSparkEmission", &G::minSparkEmission)
      .Field("maxSparkEmission", &G::maxSparkEmission)
      .Field("muzzleflashLight", &G::muzzleflashLight)
      .Field("lightDuration", &G::lightDuration)
      .Field("mainAudioSource", &G::mainAudioSource)
      .Field("shootAudioSource", &G::shootAudioSource)
      .Field("KnifeAudioSound", &G::KnifeAudioSound)
      .Field("IsBomb", &G::IsBomb)
      .Field("IsBigCasing", &G::IsBigCasing)
      .Field("Spawnpoints", &G::Spawnpoints)
      .Field("SoundClips", &G::SoundClips)
      .Field("soundHasPlayed", &G::soundHasPlayed)
      .Field("zoomCount", &G::zoomCount)
      .Field("GunCameraZoom", &G::GunCameraZoom)
      .Field("ZoomCamera", &G::ZoomCamera)
      .Field("zoomindex", &G::zoomindex)
      .Field("GernadeObj", &G::GernadeObj)
      .Field("EnemyTags", &G::EnemyTags)
      .Field("ind", &G::ind)
      .Operation("AutoFire", &G::AutoFire)
      .Operation("AnimationFire", &G::AnimationFire)
      .Operation("FireFunc", &G::FireFunc)
      .Operation("Reload", &G::Reload)
      .Operation("AnimationCheck", &G::AnimationCheck);
}
