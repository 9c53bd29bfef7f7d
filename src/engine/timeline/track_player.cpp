/*
 * Chooses and builds the player for one track of a starting play. MakeTrackPlayer first asks
 * BoundPart for the part the track drives, then passes it to the maker for the track's kind; a
 * null result means the track has nothing to do.
 */
#include "engine/timeline/track_player.h"

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace engine {

Object* BoundPart(const TrackData& track, GameObject& object) {
  switch (track.kind) {
    case TrackKind::Animation: return object.GetComponent<Animator>();
    case TrackKind::Audio: return object.GetComponent<AudioSource>();
    case TrackKind::Custom: return track.custom->find_binding(object);
    default: return &object;
  }
}

std::unique_ptr<TrackPlayer> MakeTrackPlayer(const TrackData& track, GameObject* bound, PlayableGraph& graph,
                                             GameObject& owner) {
  Object* part = bound ? BoundPart(track, *bound) : nullptr;
  // An unbound track passes silently; only an object lacking the needed part is reported.
  if (bound && !part)
    Log::Warning("Timeline track '" + track.name + "' is bound to '" + bound->name() +
                 "', which lacks what the track drives; the track does nothing");
  // Must precede the null check: a custom player is made even when part is null.
  if (track.kind == TrackKind::Custom) return MakeCustomPlayer(track, part, graph, owner);
  if (!part) return nullptr;
  switch (track.kind) {
    case TrackKind::Activation: return MakeActivationPlayer(track, *bound);
    case TrackKind::Transform: return MakeTransformPlayer(track.keys, bound->transform());
    // The cast holds because BoundPart fetched an Animator for this same kind.
    case TrackKind::Animation: return MakeAnimationPlayer(track, *static_cast<Animator*>(part));
    case TrackKind::Audio: return MakeAudioPlayer(track, *static_cast<AudioSource*>(part));
    case TrackKind::Signal: return MakeSignalPlayer(track, *bound);
    case TrackKind::Custom: break;
  }
  return nullptr;
}

}  // namespace engine
