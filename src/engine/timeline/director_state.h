#pragma once
// The engine's side of a director: the play under way, if any.
#include <map>
#include <memory>
#include <vector>

#include "engine/timeline/playable_graph.h"
#include "engine/timeline/track_player.h"
#include "platform/timeline.h"

namespace engine {

struct DirectorState {
  PlayState state = PlayState::Stopped;
  // The asset of the play under way (null when stopped).
  TimelineAsset* playing = nullptr;
  double time = 0.0;
  // The frame the play began in: it first advances in a later frame.
  long long started_frame = 0;
  // Counts plays, so an evaluation notices that a call inside it ended its play.
  unsigned play = 0;
  int evaluating = 0;
  PlayableGraphState graph;
  std::vector<std::unique_ptr<TrackPlayer>> players;
  // Players and graphs of plays that ended during an evaluation, freed after it.
  std::vector<std::unique_ptr<TrackPlayer>> retired_players;
  std::vector<PlayableGraphState> retired_graphs;
  std::map<int, PlayableDirector::StoppedListener> listeners;
  int next_listener = 1;
};

}  // namespace engine
