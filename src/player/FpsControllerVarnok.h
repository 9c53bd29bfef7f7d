#pragma once
// The player: one physics-driven capsule turned and moved by the touch
// controls, a first-person rig (arms: camera, hands, weapons) kept on it,
// jumps, footsteps, ground and wall sweeps of its own, enemy-bullet hits that
// lower the health and start the defeat, the carried weapons and the defeat
// sequence after a refused continue.
#include <array>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/rendering.h"
#include "platform/transform.h"

// The parts of a weapon's model that take its skin, and its skins in order.
struct GunRender {
  std::vector<Handle<Renderer>> _skinnedmeshrenderer;
  std::vector<Material*> _GunMaterial;
};
REFLECTED_RECORD(GunRender);

class FpsControllerVarnok : public Component {
 public:
  // Smooths an angle toward a target, the short way round.
  class SmoothRotation {
   public:
    explicit SmoothRotation(float startAngle) : _current(startAngle) {}
    float Update(float target, float smoothTime);
    float Current() const { return _current; }
    void setCurrent(float value) { _current = value; }

   private:
    float _current;
    float _currentVelocity = 0.0f;
  };

  class SmoothVelocity {
   public:
    float Update(float target, float smoothTime);
    float Current() const { return _current; }
    void setCurrent(float value) { _current = value; }

   private:
    float _current = 0.0f;
    float _currentVelocity = 0.0f;
  };

  // The names of the input axes and buttons the controller reads.
  struct FpsInput {
    std::string rotateX = "Mouse X";
    std::string rotateY = "Mouse Y";
    std::string move = "Horizontal";
    std::string strafe = "Vertical";
    std::string run = "Fire3";
    std::string jump = "Jump";
    std::string NextWeapons = "Next";
    std::string PrevWeapons = "Previous";

    float RotateX() const;
    float RotateY() const;
    float Move() const;
    float Strafe() const;
    bool Run() const;
    bool Jump() const;
    bool NextWeapons_() const;
  };

  Handle<Transform> arms;
  Vector3 armPosition;
  AudioClip* walkingSound = nullptr;
  AudioClip* runningSound = nullptr;
  float walkingSpeed = 5.0f;
  float runningSpeed = 9.0f;
  float movementSmoothness = 0.125f;
  float jumpForce = 35.0f;
  float mouseSensitivity = 7.0f;
  float rotationSmoothness = 0.05f;
  float minVerticalAngle = -90.0f;
  float maxVerticalAngle = 90.0f;
  FpsInput input;
  static inline Handle<FpsControllerVarnok> instance;
  Handle<Rigidbody> _rigidbody;
  Handle<CapsuleCollider> _collider;
  Handle<AudioSource> _audioSource;
  SmoothRotation _rotationX{0.0f};
  SmoothRotation _rotationY{0.0f};
  SmoothVelocity _velocityX;
  SmoothVelocity _velocityZ;
  bool _isGrounded = false;
  std::array<RaycastHit, 8> _groundCastResults;
  std::array<RaycastHit, 8> _wallCastResults;

  // The carried weapons and the end-of-level bodies.
  std::vector<Handle<GameObject>> FpsWeapons;
  std::vector<Handle<GameObject>> WeaponsObj;
  std::vector<GunRender> _gunrender;
  int WeaponIndex = 0;
  Handle<GameObject> ChildObj;
  Handle<GameObject> Camera;
  Handle<GameObject> Gun_Obj;
  std::vector<Handle<GameObject>> Ragdoll_objs;

  Transform* AssignCharactersCamera();
  void ValidateRotationRestriction();
  static float ClampRotationRestriction(float rotationRestriction, float min, float max);
  float RotationXRaw() const;
  float RotationYRaw() const;
  void RotateCameraAndCharacter();
  float RestrictVerticalRotation(float mouseY);
  static float NormalizeAngle(float angleDegrees);
  void MoveCharacter();
  bool CheckCollisionsWithWalls(const Vector3& velocity);
  void Jump();
  void PlayFootstepSounds();
  void InitializeWeapons();
  void Weapons(int index);
  void WeaponSelection();
  void LevelFailedd();

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnFixedStep() override;
  void OnFrame() override;
  void OnContactBegin(const Collision& collision) override;
  void OnContactStay(const Collision& collision) override;

 private:
  Sequence LerpTime();
  Sequence Level_failed();
  void GroundCheck();
  void DressWeapon(std::size_t gun, int skin);
  void SetWeaponActive(int index, bool active);
  void Collapse();
  void Release(Collider& part);
};
REFLECTED_RECORD(FpsControllerVarnok::FpsInput);
