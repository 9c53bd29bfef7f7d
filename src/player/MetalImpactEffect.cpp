/*
 * Plays one random impact sound at start and schedules the object's removal. With no source or no
 * clips it stays silent but still despawns.
 */
#include "player/MetalImpactEffect.h"

#include "platform/game_object.h"
#include "platform/reflect.h"
#include "player/RandomPick.h"

void MetalImpactEffect::OnStart() {
  PlayRandomClip(audioSource.get(), impactSounds);
  Destroy(gameObject(), despawnTimer);
}

REFLECT_TYPE(MetalImpactEffect) {
  type.Field("impactSounds", &MetalImpactEffect::impactSounds)
      .Field("audioSource", &MetalImpactEffect::audioSource)
      .Field("despawnTimer", &MetalImpactEffect::despawnTimer);
}
