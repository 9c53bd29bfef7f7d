/*
 * Runs the hit, flash and death cycle on a health value held by reference, so a hit on one
 * instance lowers it for the whole derived class. LowerHealth changes the value at once and raises
 * `damaged`; the next OnFrame turns that into a flash and copies the value into currentHealth. The
 * `isDead` flag belongs to the instance, so another instance dies only when it is hit itself.
 */
#include "enemies/ai/health/HealthManager.h"

#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/time.h"

namespace Brindo::Zelmar::HealthAndDamage {

void HealthManager::OnCreated() {
  anim = GetComponent<Animator>();
  playerAudio = GetComponent<AudioSource>();
  // Both references lead to class-wide values, so a newly created instance refills the health of
  // those already there.
  startingH_ = startingHealth;
  shared_ = startingHealth;
}

void HealthManager::OnFrame() {
  // A hit shows the full flash colour for one frame, then each frame closes part of the gap to
  // clear: at flashSpeed 5 and a 0.02 s frame, a tenth of what is left. The clamp keeps a long
  // frame from overshooting.
  if (Image* image = damageImage.get()) {
    image->color = damaged ? flashColour
                           : Color::Lerp(image->color, Color::clear(),
                                         Math::Clamp(flashSpeed * Time::deltaTime(), 0.0f, 1.0f));
  }
  damaged = false;
  currentHealth = shared_;
}

void HealthManager::LowerHealth(float amount) {
  damaged = true;
  shared_ -= amount;
  ShowHealth();
  // This plays whatever clip the source holds; Death swaps in deathAudio afterwards and plays
  // again.
  if (deathAudio && playerAudio) playerAudio->Play();
  if (shared_ <= 0.0f && !isDead) Death();
}

void HealthManager::ShowHealth() {
  if (Slider* slider = healthSlider.get()) slider->setValue(shared_);
}

void HealthManager::Death() {
  isDead = true;
  if (deathAudio && playerAudio) {
    playerAudio->clip = deathAudio;
    playerAudio->Play();
  }
}

}  // namespace Brindo::Zelmar::HealthAndDamage

using Brindo::Zelmar::HealthAndDamage::HealthManager;

REFLECT_TYPE_NAMED(HealthManager, "Brindo.Zelmar.HealthAndDamage.HealthManager") {
  type.Field("startingHealth", &HealthManager::startingHealth)
      .Field("currentHealth", &HealthManager::currentHealth)
      .Field("healthSlider", &HealthManager::healthSlider)
      .Field("damageImage", &HealthManager::damageImage)
      .Field("deathAudio", &HealthManager::deathAudio)
      .Field("flashSpeed", &HealthManager::flashSpeed)
      .Field("flashColour", &HealthManager::flashColour)
      .Field("anim", &HealthManager::anim)
      .Field("playerAudio", &HealthManager::playerAudio)
      .Field("isDead", &HealthManager::isDead)
      .Field("damaged", &HealthManager::damaged);
}
