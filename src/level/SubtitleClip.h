#pragma once
// One subtitle of a cutscene: a clip on a SubtitleTrack, shown while its clip
// plays, as opaque as the clip's blend.
#include <string>

#include "platform/timeline.h"

class SubtitleClip : public PlayableAsset {
 public:
  std::string subtitleText;

  Playable CreatePlayable(PlayableGraph& graph, GameObject& owner) override;
};
