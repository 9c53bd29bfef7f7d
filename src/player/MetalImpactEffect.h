#pragma once
// The timer on a metal impact effect: a random impact sound when it starts,
// then the effect removes itself.
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"

class MetalImpactEffect : public Component {
 public:
  std::vector<AudioClip*> impactSounds;
  Handle<AudioSource> audioSource;
  float despawnTimer = 10.0f;

 protected:
  void OnStart() override;
};
