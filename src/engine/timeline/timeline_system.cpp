/*
 * Keeps the live directors in one list held by the current Services context; AttachTimelines hooks
 * the walk over that list into a world's timeline stage.
 */
#include "engine/timeline/timeline_system.h"

#include <algorithm>

#include "engine/base/services.h"
#include "engine/core/hook_guard.h"
#include "engine/core/world.h"

namespace engine {

TimelineSystem& TimelineSystem::Get() { return Services::Current().Get<TimelineSystem>(); }

void TimelineSystem::Add(PlayableDirector& director) {
  // A repeated Add keeps the director's existing place, so it advances once a frame.
  if (std::find(live_.begin(), live_.end(), &director) == live_.end()) live_.emplace_back(&director);
}

void TimelineSystem::Remove(PlayableDirector& director) { std::erase(live_, &director); }

void TimelineSystem::Advance(float delta_time) {
  // Plays end and begin inside the calls: walk a copy.
  const std::vector<Handle<PlayableDirector>> live = live_;
  for (const Handle<PlayableDirector>& director : live) {
    if (director) GuardedCall("timeline", [&] { AdvanceDirector(*director, delta_time); });
  }
  // Handles gone null are swept only after the walk; the rest keep their order.
  std::erase(live_, nullptr);
}

void AttachTimelines(World& world) {
  world.SetStage(Stage::Timeline, [&world] { TimelineSystem::Get().Advance(world.clock().delta()); });
}

}  // namespace engine
