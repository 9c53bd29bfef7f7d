#pragma once
// A timeline track of subtitles ("SubtitleTrack" in timeline files), bound to
// the subtitle label; its clips are SubtitleClips.
#include "platform/timeline.h"

class SubtitleTrack : public TrackAsset {
 public:
  Playable CreateTrackMixer(PlayableGraph& graph, GameObject& owner, int inputCount) override;
};
