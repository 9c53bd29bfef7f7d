#pragma once
// Shows the subtitle of the track's current clip on a rich-text label, white,
// with the clip's blend weight as its opacity; empty and clear between clips.
#include "platform/timeline.h"

class SubtitleTrackMixer : public PlayableBehaviour {
 public:
  // Of overlapping clips, the later one in the track shows.
  void ProcessFrame(const Playable& playable, const FrameInfo& info, Object* playerData) override;
};
