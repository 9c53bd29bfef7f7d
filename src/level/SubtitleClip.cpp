/*
 * Creates the clip's playable and copies the subtitle into its behaviour, where the track's mixer
 * can read it.
 */
#include "level/SubtitleClip.h"

#include "level/SubtitleBehaviour.h"
#include "platform/reflect.h"

Playable SubtitleClip::CreatePlayable(PlayableGraph& graph, GameObject&) {
  auto playable = ScriptPlayable<SubtitleBehaviour>::Create(graph);
  playable.GetBehaviour()->subtitleText = subtitleText;
  return playable;
}

REFLECT_TYPE(SubtitleClip) { type.Field("subtitleText", &SubtitleClip::subtitleText); }
