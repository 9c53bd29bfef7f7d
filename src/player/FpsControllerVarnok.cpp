/*
 * Drives the first-person player. Looking and walking run in the physics step; arm placement,
 * jumping, footsteps and weapon switching run in the frame hook. The two share _isGrounded, which
 * each physics step clears at its end and ground contacts set again. InitializeWeapons fills
 * WeaponsObj from the saved purchases before OnStart shows the selected one. Enemy bullets lower
 * Variables::PlayerDamage, which holds the health left, and reaching zero starts the delayed game
 * over; LevelFailedd plays a longer defeat with a ragdoll.
 */
#include "player/FpsControllerVarnok.h"

#include <string>
#include <utility>

#include "app/DataManager.h"
#include "level/GameStatus.h"
#include "level/UiManager.h"
#include "level/Variables.h"
#include "platform/animation.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/shared_names.h"
#include "platform/store.h"
#include "platform/time.h"
#include "player/AutomaticGunScriptVarnok.h"
#include "player/PlayerRumble.h"

namespace {
const ObjectTag<FpsControllerVarnok> kEnemyBullet("EnemyBullet");

constexpr float kLookScale = 0.07f;
constexpr float kLimitMargin = 0.01f;
// Health runs from 1 down to 0, so a full bar takes about twenty hits.
constexpr float kEnemyBulletDamage = 0.05f;
constexpr float kLowHealth = 0.1f;
// Compared with the squared speed, so walking begins at about 0.32 units a second.
constexpr float kWalkingSqrSpeed = 0.1f;

// Empties a sweep buffer and tells whether it held anything but `own`.
template <std::size_t N>
bool TakeForeignHit(std::array<RaycastHit, N>& results, const Collider* own) {
  // A cast writes only as many entries as it has hits and leaves the rest of the buffer as it was.
  // A foreign hit left behind would be counted again after the next cast, so the buffer is emptied
  // once one is found. Entries of the player's own collider may stay, as they are skipped anyway.
  for (const RaycastHit& hit : results) {
    if (hit.collider() && hit.collider() != own) {
      results.fill(RaycastHit());
      return true;
    }
  }
  return false;
}

UiManager* Hud() { return UiManager::instance.get(); }

// The stored sensitivity as degrees per unit of drag, read at every use so a
// change in the settings applies at once.
float StoredLookScale() {
  // Without a DataManager the scale is 0, and input does not turn the view.
  return DataManager::instance ? DataManager::instance->Senstivity * kLookScale : 0.0f;
}
}  // namespace

// ---------------------------------------------------------------------------
// Smoothers and input names.

float FpsControllerVarnok::SmoothRotation::Update(float target, float smoothTime) {
  // The smoother keeps its value and speed between calls, so it must be updated once a step. The
  // angle version takes the short way round: from 350 to 10 it passes through 0 and covers 20
  // degrees, not 340.
  _current = Math::SmoothDampAngle(_current, target, _currentVelocity, smoothTime, Math::Infinity,
                                   Time::deltaTime());
  return _current;
}

float FpsControllerVarnok::SmoothVelocity::Update(float target, float smoothTime) {
  _current = Math::SmoothDamp(_current, target, _currentVelocity, smoothTime, Math::Infinity,
                              Time::deltaTime());
  return _current;
}

float FpsControllerVarnok::FpsInput::RotateX() const { return TouchControls::GetAxisRaw(rotateX); }
float FpsControllerVarnok::FpsInput::RotateY() const { return TouchControls::GetAxisRaw(rotateY); }
float FpsControllerVarnok::FpsInput::Move() const { return TouchControls::GetAxisRaw(move); }
float FpsControllerVarnok::FpsInput::Strafe() const { return TouchControls::GetAxisRaw(strafe); }
// Running and changing weapons read fixed virtual keys; the axes and the jump go by the names held
// in this struct.
bool FpsControllerVarnok::FpsInput::Run() const { return TouchControls::GetKey(VirtualKey::R); }
bool FpsControllerVarnok::FpsInput::Jump() const { return TouchControls::GetButtonDown(jump); }
bool FpsControllerVarnok::FpsInput::NextWeapons_() const {
  return TouchControls::GetKeyDown(VirtualKey::N);
}

// ---------------------------------------------------------------------------
// Hooks.

void FpsControllerVarnok::OnCreated() { InitializeWeapons(); }

void FpsControllerVarnok::OnStart() {
  _rigidbody = GetComponent<Rigidbody>();
  // Contacts would otherwise tip the capsule over; the heading comes from RotateCameraAndCharacter
  // alone.
  if (_rigidbody) _rigidbody->setFreezeRotation(true);
  _collider = GetComponent<CapsuleCollider>();
  _audioSource = GetComponent<AudioSource>();
  arms = AssignCharactersCamera();
  if (_audioSource) {
    _audioSource->clip = walkingSound;
    _audioSource->loop = true;
  }
  // Seeded with the present input, so the smoothing starts from it and not from zero.
  _rotationX = SmoothRotation(RotationXRaw());
  _rotationY = SmoothRotation(RotationYRaw());
  _velocityX = SmoothVelocity();
  _velocityZ = SmoothVelocity();
  ValidateRotationRestriction();
  Weapons(WeaponIndex);
}

// The order matters. Moving uses the heading the rotation has just set, and the wall check inside
// it needs _isGrounded from the last contacts, so the flag is cleared last. Contacts set it again
// if the player still stands on something.
void FpsControllerVarnok::OnFixedStep() {
  RotateCameraAndCharacter();
  MoveCharacter();
  _isGrounded = false;
}

void FpsControllerVarnok::OnFrame() {
  // Only the position is followed here; the arms get their rotation in the physics step.
  // TransformVector turns the offset with the player, so the arms stay at the same place relative
  // to the body.
  if (arms) arms->setPosition(transform().position() + transform().TransformVector(armPosition));
  Jump();
  PlayFootstepSounds();
  WeaponSelection();
}

void FpsControllerVarnok::OnContactStay(const Collision&) { GroundCheck(); }

void FpsControllerVarnok::OnContactBegin(const Collision& collision) {
  GameObject& bullet = collision.gameObject();
  if (!bullet.CompareTag(kEnemyBullet)) return;
  bullet.SetActive(false);
  if (Hud()) Hud()->BulletHitBlood();
  PlayerRumble::Hit();
  // Kept so that defeat is handled once: the hit that goes from 0.05 to 0 starts it, and a later
  // bullet finds `before` at zero or less.
  const float before = Variables::PlayerDamage;
  Variables::PlayerDamage -= kEnemyBulletDamage;
  const float health = Variables::PlayerDamage;
  // While health is still 1 or more after the hit, the bar stays full and needs no update.
  if (health >= 1.0f) return;
  if (health > 0.0f && health < kLowHealth && Hud()) Hud()->FinalDamage(true);
  if (health <= 0.0f && before > 0.0f) {
    StartSequence(LerpTime());
    Variables::GameStart = false;
    Variables::TimerStart = false;
    if (Hud()) {
      Hud()->GamePlayUI(false);
      Hud()->FinalDamage(false);
    }
  }
  if (Hud()) Hud()->HealthBar(health);
}

// The GameStatus is looked up after the wait, so one that has gone by then is not called.
Sequence FpsControllerVarnok::LerpTime() {
  co_await Wait(1.0f);
  if (GameStatus::instance) GameStatus::instance->GameFaield();
}

// ---------------------------------------------------------------------------
// Looking.

Transform* FpsControllerVarnok::AssignCharactersCamera() {
  // Lines the arms up with the body before the first look step, which builds each new view from
  // the arms' present rotation.
  if (arms) arms->SetPositionAndRotation(transform().position(), transform().rotation());
  return arms.get();
}

// RestrictVerticalRotation relies on the lower limit not being above the upper. Limits of 80 and
// -120 are clamped to 80 and -90 and then swapped, giving -90 to 80.
void FpsControllerVarnok::ValidateRotationRestriction() {
  minVerticalAngle = ClampRotationRestriction(minVerticalAngle, -90.0f, 90.0f);
  maxVerticalAngle = ClampRotationRestriction(maxVerticalAngle, -90.0f, 90.0f);
  if (maxVerticalAngle < minVerticalAngle) std::swap(minVerticalAngle, maxVerticalAngle);
}

float FpsControllerVarnok::ClampRotationRestriction(float rotationRestriction, float min,
                                                    float max) {
  if (rotationRestriction >= min && rotationRestriction <= max) return rotationRestriction;
  Log::Warning("Rotation restrictions should be between " + Format::Str(min) + " and " +
               Format::Str(max) + " degrees.");
  return Math::Clamp(rotationRestriction, min, max);
}

// The result is a turn for this step, not a heading. A drag of 10 with mouseSensitivity 2 and a
// stored sensitivity of 1 gives 10 * 2 * 0.07 = 1.4 degrees.
float FpsControllerVarnok::RotationXRaw() const {
  return input.RotateX() * mouseSensitivity * StoredLookScale();
}

float FpsControllerVarnok::RotationYRaw() const {
  return input.RotateY() * mouseSensitivity * StoredLookScale();
}

void FpsControllerVarnok::RotateCameraAndCharacter() {
  if (!arms) return;
  const float rx = _rotationX.Update(RotationXRaw(), rotationSmoothness);
  float ry = _rotationY.Update(RotationYRaw(), rotationSmoothness);
  ry = RestrictVerticalRotation(ry);
  // The limited value goes back into the smoother. Otherwise it would go on from beyond the limit,
  // and the view would be slow to come back when the player reverses.
  _rotationY.setCurrent(ry);
  // Rotations multiplied on the right act in the arms' own axes. World up is therefore expressed
  // in those axes first, so that turning sideways while looking up or down does not roll the view.
  const Vector3 up = arms->InverseTransformDirection(Vector3::up());
  const Quaternion q =
      arms->rotation() * Quaternion::AngleAxis(rx, up) * Quaternion::AngleAxis(ry, Vector3::left());
  // The body takes only the heading and stays upright. The arms are set after it, because turning
  // the body would turn them too if they hang under it.
  transform().setEulerAngles({0.0f, q.eulerAngles().y, 0.0f});
  arms->setRotation(q);
}

// mouseY is a change of pitch, so the limits are shifted by the present pitch, where looking up is
// negative. With limits of -90 and 90 and a view 80 degrees up, pitch is -80 and at most 9.99 more
// is let through. The margin keeps the view off the exact vertical, where the heading can no
// longer be read from Euler angles.
float FpsControllerVarnok::RestrictVerticalRotation(float mouseY) {
  const float pitch = arms ? NormalizeAngle(arms->eulerAngles().x) : 0.0f;
  const float lo = pitch + minVerticalAngle + kLimitMargin;
  const float hi = pitch + maxVerticalAngle - kLimitMargin;
  if (mouseY < lo) return lo;
  if (mouseY > hi) return hi;
  return mouseY;
}

// Euler angles come as 0 to 360, while the limits are signed: 350 becomes -10. The result lies
// above -180 and goes up to 180.
float FpsControllerVarnok::NormalizeAngle(float angleDegrees) {
  while (angleDegrees > 180.0f) angleDegrees -= 360.0f;
  while (angleDegrees <= -180.0f) angleDegrees += 360.0f;
  return angleDegrees;
}

// ---------------------------------------------------------------------------
// Moving, walls, ground, jumping and footsteps.

void FpsControllerVarnok::MoveCharacter() {
  if (!_rigidbody) return;
  // input.Move() feeds the sideways axis and input.Strafe() the forward one. Normalising keeps a
  // diagonal from being faster, and also gives a half-tilted stick the full speed.
  const Vector3 stick = Vector3{input.Move(), 0.0f, input.Strafe()}.normalized();
  const Vector3 direction = transform().rotation() * stick;
  const Vector3 velocity = direction * (input.Run() ? runningSpeed : walkingSpeed);
  // Pushing on against a wall in the air could hold the player up there, so no force is added. The
  // smoothers restart from zero and speed builds up afresh afterwards.
  if (CheckCollisionsWithWalls(velocity)) {
    _velocityX.setCurrent(0.0f);
    _velocityZ.setCurrent(0.0f);
    return;
  }
  const float sx = _velocityX.Update(velocity.x, movementSmoothness);
  const float sz = _velocityZ.Update(velocity.z, movementSmoothness);
  const Vector3 current = _rigidbody->velocity();
  // VelocityChange ignores mass, so adding the difference gives exactly the smoothed speed:
  // wanting 5 at a present 3 adds 2. The vertical part is zero, leaving falling and jumping to the
  // physics.
  _rigidbody->AddForce({sx - current.x, 0.0f, sz - current.z}, ForceMode::VelocityChange);
}

// Looks for walls only in the air; on the ground the answer is no without a cast.
bool FpsControllerVarnok::CheckCollisionsWithWalls(const Vector3& velocity) {
  if (_isGrounded || !_collider) return false;
  const Vector3 center = _collider->bounds().center;
  const float radius = _collider->radius();
  // From the capsule's centre to the centre of each end sphere: a height of 1.8 and a radius of
  // 0.3 give 0.6. The sweep is only 0.04 of the radius long, here 0.012, so the wall has to be all
  // but touching.
  const Vector3 half{0.0f, _collider->height() * 0.5f - radius, 0.0f};
  Physics::CapsuleCastNonAlloc(center + half, center - half, radius, velocity.normalized(),
                               _wallCastResults, radius * 0.04f, Physics::AllLayers,
                               QueryTriggerInteraction::Ignore);
  return TakeForeignHit(_wallCastResults, _collider.get());
}

void FpsControllerVarnok::GroundCheck() {
  if (!_collider) return;
  const Bounds bounds = _collider->bounds();
  // Slightly narrower than the body, so a wall at the side is not taken for ground. The sweep
  // carries the sphere's lowest point half a radius below the feet: with extents of 0.3 and 0.9
  // the radius is 0.29, the sweep 0.755 and the lowest point 1.045 below the centre.
  const float radius = bounds.extents.x - 0.01f;
  Physics::SphereCastNonAlloc(bounds.center, radius, Vector3::down(), _groundCastResults,
                              bounds.extents.y - radius * 0.5f, Physics::AllLayers,
                              QueryTriggerInteraction::Ignore);
  // Only ever sets the flag; OnFixedStep clears it.
  if (TakeForeignHit(_groundCastResults, _collider.get())) _isGrounded = true;
}

void FpsControllerVarnok::Jump() {
  if (!_isGrounded || !input.Jump() || !_rigidbody) return;
  // Cleared at once, since several frames may pass before the next physics step and each could
  // otherwise jump again. The impulse is divided by the mass: 350 on a body of 70 gives a speed of
  // 5.
  _isGrounded = false;
  _rigidbody->AddForce(Vector3::up() * jumpForce, ForceMode::Impulse);
}

void FpsControllerVarnok::PlayFootstepSounds() {
  if (!_audioSource) return;
  if (_isGrounded && _rigidbody && _rigidbody->velocity().sqrMagnitude() > kWalkingSqrSpeed) {
    _audioSource->clip = input.Run() ? runningSound : walkingSound;
    if (!_audioSource->isPlaying()) _audioSource->Play();
  } else if (_audioSource->isPlaying()) {
    // Pausing keeps the place in the loop, so the same clip can go on from there.
    _audioSource->Pause();
  }
}

// ---------------------------------------------------------------------------
// The carried weapons.

void FpsControllerVarnok::InitializeWeapons() {
  // The first controller keeps the instance; a later one does not replace it while it is there.
  if (!instance) instance = this;
  for (std::size_t g = 0; g < FpsWeapons.size(); ++g) {
    // The gun's index is part of the saved keys, as in "Guns3" and "MaterialNuber3". The spelling
    // must stay as it is, or the values stored under those keys are no longer found.
    const std::string gun = std::to_string(g);
    if (Prefs::GetInt("Guns" + gun, 0) != 1) continue;
    DressWeapon(g, Prefs::GetInt("MaterialNuber" + gun, 0));
    // WeaponsObj has its own numbering: owning guns 0 and 3 puts them at 0 and 1. WeaponIndex
    // counts in this list, not in FpsWeapons. Entries are appended, so a second call would list
    // each owned gun twice.
    WeaponsObj.push_back(FpsWeapons[g]);
  }
}

void FpsControllerVarnok::DressWeapon(std::size_t gun, int skin) {
  // The gun's index is tested first because the last test uses it to reach into _gunrender.
  const bool dressable = gun < _gunrender.size() && skin >= 0 &&
                         static_cast<std::size_t>(skin) < _gunrender[gun]._GunMaterial.size();
  if (!dressable) {
    Log::Warning("Gun " + std::to_string(gun) + " has no skin " + std::to_string(skin) +
                 "; it keeps the look of its model.");
    return;
  }
  Material* material = _gunrender[gun]._GunMaterial[static_cast<std::size_t>(skin)];
  for (const Handle<Renderer>& renderer : _gunrender[gun]._skinnedmeshrenderer) {
    if (renderer) renderer->setMaterial(material);
  }
}

// An index outside the list hides every weapon.
void FpsControllerVarnok::Weapons(int index) {
  for (std::size_t i = 0; i < WeaponsObj.size(); ++i) {
    GameObject* weapon = WeaponsObj[i].get();
    if (!weapon) continue;
    if (static_cast<int>(i) != index) {
      weapon->SetActive(false);
      continue;
    }
    weapon->SetActive(true);
    AutomaticGunScriptVarnok* gun = weapon->GetComponent<AutomaticGunScriptVarnok>();
    // The script can be off although its object is active, and then neither input nor firing would
    // work.
    if (gun && !gun->enabled()) gun->setEnabled(true);
  }
}

void FpsControllerVarnok::WeaponSelection() {
  if (!input.NextWeapons_() || WeaponsObj.empty()) return;
  const int last = static_cast<int>(WeaponsObj.size()) - 1;
  const int old = WeaponIndex;
  WeaponIndex = old + 1;
  if (WeaponIndex > last) {
    WeaponIndex = 0;
    // The old weapon goes off before the new one goes on. With a single weapon both are the same
    // one, and the other order would leave the player with none. With three, the index runs 0, 1,
    // 2 and back to 0.
    SetWeaponActive(last, false);
  } else {
    SetWeaponActive(old, false);
  }
  SetWeaponActive(WeaponIndex, true);
}

void FpsControllerVarnok::SetWeaponActive(int index, bool active) {
  if (index < 0 || index >= static_cast<int>(WeaponsObj.size())) return;
  if (GameObject* weapon = WeaponsObj[static_cast<std::size_t>(index)].get())
    weapon->SetActive(active);
}

// ---------------------------------------------------------------------------
// The defeat after a refused continue.

void FpsControllerVarnok::LevelFailedd() {
  // A kinematic body no longer answers to forces or gravity, so the player stays put while the
  // scene plays.
  if (_rigidbody && !_rigidbody->isKinematic()) _rigidbody->setIsKinematic(true);
  StartSequence(Level_failed());
}

// Counted from the call, the HUD's scene change comes at 1 s, the switch from the arms to Camera
// and ChildObj at 2 s, the collapse at 4 s, the text at 6 s and the lose panel at 11 s. The HUD is
// looked up again after each wait, as it may be gone by then.
Sequence FpsControllerVarnok::Level_failed() {
  if (Hud()) Hud()->RetrivePanelUI();
  co_await Wait(1.0f);
  if (Hud()) Hud()->SceneChange_UI(true);
  co_await Wait(1.0f);
  if (Hud()) {
    Hud()->GamePlayUI(false);
    Hud()->FinalDamage(false);
  }
  if (Camera) Camera->SetActive(true);
  if (arms) arms->gameObject().SetActive(false);
  if (ChildObj) ChildObj->SetActive(true);
  co_await Wait(2.0f);
  Collapse();
  co_await Wait(2.0f);
  if (Hud()) Hud()->Collapsed_txt_UI(true);
  co_await Wait(5.0f);
  if (Hud()) Hud()->LosePanelUI();
}

void FpsControllerVarnok::Collapse() {
  if (ChildObj) {
    // A running animator would go on posing the limbs against the physics, so it is switched off
    // before the bodies are let go.
    if (Animator* animator = ChildObj->GetComponent<Animator>()) animator->setEnabled(false);
  }
  for (const Handle<GameObject>& part : Ragdoll_objs) {
    if (!part) continue;
    // The collider is made ready before the body turns dynamic, so the part does not start falling
    // without one.
    if (Collider* collider = part->GetComponent<Collider>()) Release(*collider);
    if (Rigidbody* body = part->GetComponent<Rigidbody>()) body->setIsKinematic(false);
  }
  if (Gun_Obj) {
    // Unparented with its world place kept, so the gun falls from the hand instead of following
    // it.
    Gun_Obj->transform().SetParent(nullptr, true);
    // The held model's root is a unit cube scaled to the gun, so the default box fits it.
    Release(Gun_Obj->AddComponent<BoxCollider>());
    Gun_Obj->AddComponent<Rigidbody>();
  }
}

// The falling parts start inside the standing capsule, which would throw them.
void FpsControllerVarnok::Release(Collider& part) {
  part.setEnabled(true);
  if (_collider) Physics::IgnoreCollision(*_collider, part);
}

// ---------------------------------------------------------------------------

REFLECT_TYPE(GunRender) {
  type.Field("_skinnedmeshrenderer", &GunRender::_skinnedmeshrenderer)
      .Field("_GunMaterial", &GunRender::_GunMaterial);
}

// Registered under the short name, without the class it is nested in.
REFLECT_TYPE_NAMED(FpsControllerVarnok::FpsInput, "FpsInput") {
  using FpsInput = FpsControllerVarnok::FpsInput;
  type.Field("rotateX", &FpsInput::rotateX)
      .Field("rotateY", &FpsInput::rotateY)
      .Field("move", &FpsInput::move)
      .Field("strafe", &FpsInput::strafe)
      .Field("run", &FpsInput::run)
      .Field("jump", &FpsInput::jump)
      .Field("NextWeapons", &FpsInput::NextWeapons)
      .Field("PrevWeapons", &FpsInput::PrevWeapons);
}

REFLECT_TYPE(FpsControllerVarnok) {
  using C = FpsControllerVarnok;
  type.Field("arms", &C::arms)
      .Field("armPosition", &C::armPosition)
      .Field("walkingSound", &C::walkingSound)
      .Field("runningSound", &C::runningSound)
      .Field("walkingSpeed", &C::walkingSpeed)
      .Field("runningSpeed", &C::runningSpeed)
      .Field("movementSmoothness", &C::movementSmoothness)
      .Field("jumpForce", &C::jumpForce)
      .Field("mouseSensitivity", &C::mouseSensitivity)
      .Field("rotationSmoothness", &C::rotationSmoothness)
      .Field("minVerticalAngle", &C::minVerticalAngle)
      .Field("maxVerticalAngle", &C::maxVerticalAngle)
      .Field("input", &C::input)
      .StaticField("instance", &C::instance)
      .Field("_rigidbody", &C::_rigidbody)
      .Field("_collider", &C::_collider)
      .Field("_audioSource", &C::_audioSource)
      .Field("_isGrounded", &C::_isGrounded)
      .Field("FpsWeapons", &C::FpsWeapons)
      .Field("WeaponsObj", &C::WeaponsObj)
      .Field("_gunrender", &C::_gunrender)
      .Field("WeaponIndex", &C::WeaponIndex)
      .Field("ChildObj", &C::ChildObj)
      .Field("Camera", &C::Camera)
      .Field("Gun_Obj", &C::Gun_Obj)
      .Field("Ragdoll_objs", &C::Ragdoll_objs)
      .Operation("AssignCharactersCamera", &C::AssignCharactersCamera)
      .Operation("ValidateRotationRestriction", &C::ValidateRotationRestriction)
      .Operation("RotationXRaw", &C::RotationXRaw)
      .Operation("RotationYRaw", &C::RotationYRaw)
      .Operation("RotateCameraAndCharacter", &C::RotateCameraAndCharacter)
      .Operation("RestrictVerticalRotation", &C::RestrictVerticalRotation)
      .Operation("MoveCharacter", &C::MoveCharacter)
      .Operation("CheckCollisionsWithWalls", &C::CheckCollisionsWithWalls)
      .Operation("Jump", &C::Jump)
      .Operation("PlayFootstepSounds", &C::PlayFootstepSounds)
      .Operation("InitializeWeapons", &C::InitializeWeapons)
      .Operation("Weapons", &C::Weapons)
      .Operation("WeaponSelection", &C::WeaponSelection)
      .Operation("LevelFailedd", &C::LevelFailedd);
}
