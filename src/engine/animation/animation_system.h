#pragma once
// Evaluates every enabled animator on an active object once a frame, in the
// order they were enabled, at the world's animation stage.
#include <vector>

#include "platform/animation.h"

namespace engine {

class World;

class AnimationSystem {
 public:
  static AnimationSystem& Get();

  void Add(Animator& animator);
  void Remove(Animator& animator);
  // Animators enabled while this runs are evaluated from the next frame.
  void Evaluate(float delta_time);

 private:
  std::vector<Animator*> live_;
  bool evaluating_ = false;
};

// Adds the animation stage to `world`'s frame, with its scaled frame delta.
void AttachAnimation(World& world);

}  // namespace engine
