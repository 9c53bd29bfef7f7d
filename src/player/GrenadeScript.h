#pragma once
// A thrown grenade: flung forward and spinning, it clatters on every contact
// and blows up when its fuse runs out, damaging and pushing everything within
// its radius and shaking the camera. It is left inactive, never destroyed.
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/template.h"

class GrenadeScript : public Component {
 public:
  float grenadeTimer = 5.0f;
  const Template* explosionPrefab = nullptr;
  float radius = 25.0f;
  float power = 350.0f;
  float minimumForce = 1500.0f;
  float maximumForce = 2500.0f;
  float throwForce = 0.0f;
  Handle<AudioSource> impactSound;
  const Template* BloodFx = nullptr;

  static constexpr float kSoldierDamage = 10.0f;
  static constexpr float kTankDamage = 100.0f;

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnContactBegin(const Collision& collision) override;

 private:
  Sequence Fuse();
  void Explode();
};
