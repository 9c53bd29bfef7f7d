#pragma once
// What the enemy and player health managers share: every instance of one
// manager class lowers and shows one class-wide health value, flashes an
// image and plays a sound on hits, and dies once.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui.h"

namespace Brindo::Zelmar::HealthAndDamage {

class HealthManager : public Component {
 public:
  float startingHealth = 100.0f;
  float currentHealth = 0.0f;
  Handle<Slider> healthSlider;
  Handle<Image> damageImage;
  AudioClip* deathAudio = nullptr;
  float flashSpeed = 5.0f;
  Color flashColour{1.0f, 0.0f, 0.0f, 0.1f};
  Handle<Animator> anim;
  Handle<AudioSource> playerAudio;
  bool isDead = false;
  bool damaged = false;

 protected:
  // `shared` and `startingH` are the derived class's class-wide values.
  HealthManager(float& shared, float& startingH) : shared_(shared), startingH_(startingH) {}

  void OnCreated() override;
  void OnFrame() override;
  void LowerHealth(float amount);
  void ShowHealth();

 private:
  void Death();

  float& shared_;
  float& startingH_;
};

}  // namespace Brindo::Zelmar::HealthAndDamage
