/*
 * Keeps the list of live animators and steps through it at the animation stage. Callbacks run
 * during the pass may add or remove animators, so the list only grows or has slots emptied until
 * the pass ends.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animator_runtime.h"
#include "engine/base/services.h"
#include "engine/core/hook_guard.h"
#include "engine/core/world.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() { return Services::Current().Get<AnimationSystem>(); }

// Adding twice has no effect. An animator removed and added again during a pass gets a new slot at
// the end.
void AnimationSystem::Add(Animator& animator) {
  if (std::find(live_.begin(), live_.end(), &animator) == live_.end()) live_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  auto it = std::find(live_.begin(), live_.end(), &animator);
  if (it == live_.end()) return;
  // While evaluating, the slot is emptied and the list closed up afterwards.
  if (evaluating_)
    *it = nullptr;
  else
    live_.erase(it);
}

void AnimationSystem::Evaluate(float delta_time) {
  evaluating_ = true;
  // The count is fixed up front to leave newcomers for the next frame, and indices are used
  // because an addition may reallocate the vector.
  for (std::size_t i = 0, n = live_.size(); i < n; ++i) {
    if (Animator* animator = live_[i])
      GuardedCall("animator", [&] { EvaluateAnimator(*animator, delta_time); });
  }
  evaluating_ = false;
  std::erase(live_, nullptr);
}

void AttachAnimation(World& world) {
  // The delta is read when the stage runs, not when it is attached.
  world.SetStage(Stage::Animation,
                 [&world] { AnimationSystem::Get().Evaluate(world.clock().delta()); });
}

}  // namespace engine
