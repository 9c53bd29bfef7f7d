// An audio track: a clip's sound starts on the source as play reaches the
// clip and stops as the clip ends, at the source's volume times the clip's
// weight. One sound at a time: a clip that begins takes the source over.
#include "engine/timeline/track_player.h"
#include "platform/audio.h"

namespace engine {

namespace {

class AudioPlayer final : public TrackPlayer {
 public:
  AudioPlayer(const TrackData& track, AudioSource& bound) : track_(track), bound_(&bound) {}

  void Evaluate(const Evaluation& e) override {
    if (!bound_) return;
    if (sounding_ && !sounding_->IsCurrent(e.time)) Silence();
    for (const TimelineClip& clip : track_.clips) {
      // A jump starts nothing: a sound begins only where play reaches its clip.
      const bool begins = !e.jumped && clip.IsCurrent(e.time) && !clip.IsCurrent(e.previous);
      if (begins && &clip != sounding_) Start(clip);
    }
    if (sounding_) bound_->volume = volume_ * sounding_->Weight(e.time);
  }

  void Pause() override {
    if (sounding_ && bound_) bound_->Pause();
  }
  void Resume() override {
    if (sounding_ && bound_) bound_->UnPause();
  }
  void Finish() override { Silence(); }

 private:
  void Start(const TimelineClip& clip) {
    if (!sounding_) volume_ = bound_->volume;
    sounding_ = &clip;
    bound_->clip = clip.sound;
    bound_->Play();
  }

  void Silence() {
    if (!sounding_) return;
    sounding_ = nullptr;
    if (!bound_) return;
    bound_->Stop();
    bound_->volume = volume_;
  }

  const TrackData& track_;
  Handle<AudioSource> bound_;
  const TimelineClip* sounding_ = nullptr;
  // The source's own volume, put back when the sound ends.
  float volume_ = 1.0f;
};

}  // namespace

std::unique_ptr<TrackPlayer> MakeAudioPlayer(const TrackData& track, AudioSource& bound) {
  return std::make_unique<AudioPlayer>(track, bound);
}

}  // namespace engine
