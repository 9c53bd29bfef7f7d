#pragma once
// A shape of a blast that swells and then shrinks away: the fireball (fast,
// bright) and the smoke ball (slower, larger, rising), on the explosion
// effect's children. Deterministic: it draws no random numbers.
#include "platform/component.h"
#include "platform/math.h"

// The shape's size, as a fraction of its peak, at `age` seconds: from 0.2 up
// to 1 over `growSeconds`, then down to 0 at `lifeSeconds`.
float BloomSize(float age, float growSeconds, float lifeSeconds);

class BlastBloom : public Component {
 public:
  float PeakSize = 5.0f;  // metres across
  float GrowSeconds = 0.15f;
  float LifeSeconds = 0.6f;
  float RiseSpeed = 0.0f;  // metres per second, upward

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  float started_at_ = 0.0f;
  Vector3 start_position_;
};
