#pragma once
// Shakes the camera rig around where it stood when the shake began; a
// grenade's blast asks for it through the registered instance.
#include "platform/animation.h"
#include "platform/component.h"

class CameraShake : public Component {
 public:
  static inline Handle<CameraShake> instance;

  // Shake strength (metres) over the shake's normalised time.
  AnimationCurve curve;
  Handle<GameObject> Camera;
  float duration = 1.0f;

  void CameraShake_();

 protected:
  void OnCreated() override;

 private:
  Sequence Shake();
};
