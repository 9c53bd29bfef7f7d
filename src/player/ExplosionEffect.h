#pragma once
// The timer on a blast's effect: a random explosion sound and a short flash of
// its light when it starts, then the whole effect removes itself.
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/rendering.h"

class ExplosionEffect : public Component {
 public:
  std::vector<AudioClip*> explosionSounds;
  Handle<AudioSource> audioSource;
  Handle<Light> lightFlash;
  float lightDuration = 0.02f;
  float despawnTime = 10.0f;

 protected:
  void OnStart() override;

 private:
  Sequence FlashLight();
};
