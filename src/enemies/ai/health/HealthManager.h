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
  // `shared` and `startingH` are the class-wide values of the derived class.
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

// A manager class with its own class-wide values: `startingH`, and the
// shared health that the derived class names.
template <class Self>
class ClassWideHealthManager : public HealthManager {
 public:
  static inline float startingH = 100.0f;

  static void ResetHealth() { sharedHealth = startingH; }

 protected:
  ClassWideHealthManager() : HealthManager(sharedHealth, startingH) {}

  static inline float sharedHealth = 0.0f;
};

}  // namespace Brindo::Zelmar::HealthAndDamage
