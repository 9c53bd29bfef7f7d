#pragma once
// Advances every playing director once a frame, in the order their plays
// began, at the world's timeline stage with the frame's scaled delta.
#include <vector>

#include "platform/timeline.h"

namespace engine {

class World;

class TimelineSystem {
 public:
  static TimelineSystem& Get();

  void Add(PlayableDirector& director);
  void Remove(PlayableDirector& director);
  // Directors whose play begins while this runs first advance next frame.
  void Advance(float delta_time);

 private:
  std::vector<Handle<PlayableDirector>> live_;
};

// One frame's play of a director (playable_director.cpp).
void AdvanceDirector(PlayableDirector& director, float delta_time);

// Adds the timeline stage to `world`'s frame.
void AttachTimelines(World& world);

}  // namespace engine
