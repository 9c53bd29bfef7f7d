#pragma once
// A pooled shell casing: thrown out and set spinning when it is first made
// active, it tumbles every physics step, clinks once shortly after it lands
// and goes back to the pool when its time is up.
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"

class CasingScript : public Component {
 public:
  float minimumXForce = 0.0f;
  float maximumXForce = 0.0f;
  float minimumYForce = 0.0f;
  float maximumYForce = 0.0f;
  float minimumZForce = 0.0f;
  float maximumZForce = 0.0f;
  float minimumRotation = 0.0f;
  float maximumRotation = 0.0f;
  float despawnTime = 0.0f;
  std::vector<AudioClip*> casingSounds;
  Handle<AudioSource> audioSource;
  float speed = 2500.0f;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnStart() override;
  void OnFixedStep() override;

 private:
  Sequence RemoveCasing();
  Sequence PlaySound();
};
