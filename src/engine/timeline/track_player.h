#pragma once
// What one track does to its bound object during one play of a director.
#include <memory>

#include "engine/timeline/timeline_data.h"

class Animator;
class AudioSource;
class GameObject;
class PlayableGraph;
class Transform;

namespace engine {

struct Evaluation {
  double time = 0.0;
  // The time of the previous evaluation of this play; before 0 at its first.
  double previous = -1.0;
  // Seconds played since then; 0 for a jump or the first evaluation.
  float delta = 0.0f;
  bool jumped = false;
};

class TrackPlayer {
 public:
  virtual ~TrackPlayer() = default;
  virtual void Evaluate(const Evaluation& evaluation) = 0;
  virtual void Pause() {}
  virtual void Resume() {}
  // The play ends: post-playback states applied, sounds stopped, behaviours told.
  virtual void Finish() {}
};

// The player of `track` on `bound` (null: nothing bound). Called as the play
// begins, so a player notes what it must restore.
std::unique_ptr<TrackPlayer> MakeTrackPlayer(const TrackData& track, GameObject* bound, PlayableGraph& graph,
                                             GameObject& owner);

std::unique_ptr<TrackPlayer> MakeActivationPlayer(const TrackData& track, GameObject& bound);
std::unique_ptr<TrackPlayer> MakeTransformPlayer(const KeyChannels& keys, Transform& bound);
std::unique_ptr<TrackPlayer> MakeAnimationPlayer(const TrackData& track, Animator& bound);
std::unique_ptr<TrackPlayer> MakeAudioPlayer(const TrackData& track, AudioSource& bound);
std::unique_ptr<TrackPlayer> MakeSignalPlayer(const TrackData& track, GameObject& bound);
std::unique_ptr<TrackPlayer> MakeCustomPlayer(const TrackData& track, Object* bound, PlayableGraph& graph,
                                              GameObject& owner);

// The component a track of this kind drives on `object` (the object itself
// for activation, transform and signal tracks), or null when it has none.
Object* BoundPart(const TrackData& track, GameObject& object);

}  // namespace engine
