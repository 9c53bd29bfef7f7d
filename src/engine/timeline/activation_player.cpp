// An activation track: its object active exactly while one of its clips is current.
#include <algorithm>

#include "engine/timeline/track_player.h"
#include "platform/game_object.h"

namespace engine {

namespace {

class ActivationPlayer final : public TrackPlayer {
 public:
  // The object's state is captured here, so the player must be built before Evaluate first changes
  // it; Revert in Finish puts this value back.
  ActivationPlayer(const TrackData& track, GameObject& bound)
      : track_(track), bound_(&bound), active_at_play_(bound.activeSelf()) {}

  void Evaluate(const Evaluation& e) override {
    // In a gap between clips, or on a track with none, this is false and the object is switched
    // off.
    const bool active = std::any_of(track_.clips.begin(), track_.clips.end(),
                                    [&](const TimelineClip& clip) { return clip.IsCurrent(e.time); });
    SetActive(active);
  }

  void Finish() override {
    switch (track_.post_playback) {
      case PostPlayback::Revert: SetActive(active_at_play_); break;
      case PostPlayback::Active: SetActive(true); break;
      case PostPlayback::Inactive: SetActive(false); break;
      case PostPlayback::LeaveAsIs: break;
    }
  }

 private:
  void SetActive(bool active) {
    // Evaluate may ask for the same state many times; only a real change reaches the object.
    if (bound_ && bound_->activeSelf() != active) bound_->SetActive(active);
  }

  // Held by reference, so the track data must outlive the player.
  const TrackData& track_;
  Handle<GameObject> bound_;
  bool active_at_play_;
};

}  // namespace

std::unique_ptr<TrackPlayer> MakeActivationPlayer(const TrackData& track, GameObject& bound) {
  return std::make_unique<ActivationPlayer>(track, bound);
}

}  // namespace engine
