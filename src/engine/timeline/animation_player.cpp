// An animation track: each clip plays its state as it becomes current; the
// track's keys move the animator's object only while no controller drives it.
#include <vector>

#include "engine/timeline/key_channels.h"
#include "engine/timeline/track_player.h"
#include "platform/animation.h"
#include "platform/transform.h"

namespace engine {

namespace {

class AnimationPlayer final : public TrackPlayer {
 public:
  AnimationPlayer(const TrackData& track, Animator& bound)
      : track_(track), bound_(&bound), current_(track.clips.size(), false) {}

  void Evaluate(const Evaluation& e) override {
    if (!bound_) return;
    for (std::size_t i = 0; i < track_.clips.size(); ++i) {
      const TimelineClip& clip = track_.clips[i];
      const bool current = clip.IsCurrent(e.time);
      if (current && !current_[i]) bound_->Play(clip.state, clip.layer, 0.0f);
      current_[i] = current;
    }
    if (!track_.keys.empty() && !bound_->controller()) ApplyKeys(track_.keys, bound_->transform(), e.time);
  }

 private:
  const TrackData& track_;
  Handle<Animator> bound_;
  std::vector<bool> current_;
};

}  // namespace

std::unique_ptr<TrackPlayer> MakeAnimationPlayer(const TrackData& track, Animator& bound) {
  return std::make_unique<AnimationPlayer>(track, bound);
}

}  // namespace engine
