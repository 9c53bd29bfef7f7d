#pragma once
// A timeline as read from content: what its tracks do over time, with every
// name already resolved (sounds, operations, registered track types).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/timeline.h"

class AudioClip;

namespace engine {

struct OperationInfo;
struct TypeInfo;

enum class TrackKind { Activation, Transform, Animation, Audio, Signal, Custom };
enum class PostPlayback { Revert, Active, Inactive, LeaveAsIs };
enum class Interpolation { Linear, Smooth };

struct TimelineClip {
  double start = 0.0;
  double duration = 0.0;
  double ease_in = 0.0;
  double ease_out = 0.0;
  // Animation tracks.
  std::string state;
  int layer = 0;
  // Audio tracks.
  AudioClip* sound = nullptr;
  // Registered track types.
  std::unique_ptr<PlayableAsset> asset;

  double end() const { return start + duration; }
  bool IsCurrent(double t) const { return start <= t && t < end(); }
  // 0 outside the clip; linear ramps over the eases, 1 between.
  float Weight(double t) const;
};

struct VectorKey {
  double time = 0.0;
  Vector3 value;
};

// Position and rotation (Euler degrees) keys of one object; an empty channel
// leaves its part of the transform alone.
struct KeyChannels {
  std::vector<VectorKey> position;
  std::vector<VectorKey> rotation;
  Interpolation interpolation = Interpolation::Linear;
  bool empty() const { return position.empty() && rotation.empty(); }
};

struct SignalMarker {
  double time = 0.0;
  // The component the operation belongs to; null for the bound object itself.
  const TypeInfo* component = nullptr;
  const TypeInfo* owner_type = nullptr;
  const OperationInfo* operation = nullptr;
  std::shared_ptr<void> argument;
};

struct TrackData {
  std::string name;
  TrackKind kind = TrackKind::Activation;
  // "tracks[2]", where a fault about this track is reported.
  std::string place;
  std::vector<TimelineClip> clips;
  KeyChannels keys;
  std::vector<SignalMarker> markers;  // in time order, file order among equals
  PostPlayback post_playback = PostPlayback::Revert;
  const TrackTypeRegistration* custom = nullptr;
  std::unique_ptr<TrackAsset> asset;
};

struct TimelineData {
  std::string name;
  std::string file;
  double duration = 0.0;
  std::vector<TrackData> tracks;

  const TrackData* FindTrack(std::string_view track) const;
};

// The registered track type named so, or null.
const TrackTypeRegistration* FindTrackType(std::string_view name);

}  // namespace engine
