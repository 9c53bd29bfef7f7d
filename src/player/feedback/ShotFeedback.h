#pragma once
// On each gun beside its AutomaticGunScriptVarnok, which reports every shot:
// a bright burst at the muzzle for a moment, and a tracer on a share of the
// shots, from the muzzle to the point the shot aims at. The gun is drawn by
// its own camera, so the streak starts where the world camera sees the drawn
// muzzle, not at the muzzle's true place near the eye (where it would be seen
// end on, as a dot).
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"

// Whether shot number `shot` (the first is 1) carries a tracer when one in
// `every` does: the first does, so a single shot shows one; none for `every` ≤ 0.
bool IsTracerShot(int shot, int every);

class ShotFeedback : public Component {
 public:
  // Shown for BurstSeconds on each shot, turned a little further each time.
  Handle<GameObject> Burst;
  float BurstSeconds = 0.05f;
  int TracerEvery = 3;
  // Tracers start this far in front of the world camera, past its near plane.
  float TracerStart = 1.2f;
  int Tracers = 3;

  void Shot(const Transform& muzzle, Vector3 aim);
  int shots() const { return shots_; }

 protected:
  void OnStart() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  Vector3 TracerOrigin(const Transform& muzzle) const;
  int shots_ = 0;
  float burst_until_ = -1.0f;
  std::vector<Handle<GameObject>> tracers_;
  int next_tracer_ = 0;
};
