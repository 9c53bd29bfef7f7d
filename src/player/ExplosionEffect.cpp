/*
 * Plays a blast's sound and light flash once, when the effect starts, and sets its removal.
 */
#include "player/ExplosionEffect.h"

#include "platform/game_object.h"
#include "platform/reflect.h"
#include "player/LightFlash.h"
#include "player/RandomPick.h"

void ExplosionEffect::OnStart() {
  PlayRandomClip(audioSource.get(), explosionSounds);
  StartSequence(FlashLight());
  // Destroys the object instead of switching it off. Sound and flash live on the effect, so
  // despawnTime has to outlast both.
  Destroy(gameObject(), despawnTime);
}

Sequence ExplosionEffect::FlashLight() { return FlashLightFor(lightFlash, lightDuration); }

REFLECT_TYPE(ExplosionEffect) {
  type.Field("explosionSounds", &ExplosionEffect::explosionSounds)
      .Field("audioSource", &ExplosionEffect::audioSource)
      .Field("lightFlash", &ExplosionEffect::lightFlash)
      .Field("lightDuration", &ExplosionEffect::lightDuration)
      .Field("despawnTime", &ExplosionEffect::despawnTime);
}
