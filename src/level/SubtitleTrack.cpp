/*
 * Connects subtitle clips to the mixer that combines them, and registers the track with its clip
 * and label types.
 */
#include "level/SubtitleTrack.h"

#include "level/SubtitleClip.h"
#include "level/SubtitleTrackMixer.h"
#include "platform/ui.h"

Playable SubtitleTrack::CreateTrackMixer(PlayableGraph& graph, GameObject&, int inputCount) {
  return ScriptPlayable<SubtitleTrackMixer>::Create(graph, inputCount);
}

REGISTER_TIMELINE_TRACK(SubtitleTrack, SubtitleClip, Text);
