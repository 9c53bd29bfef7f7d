#pragma once
// Plays nothing but keeps time: voices move through their buffers on Advance()
// exactly as the loopback device would, so game logic that waits for a sound
// to end behaves the same without OpenAL.
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/frame_clock.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  std::string_view name() const override { return "null"; }

  BufferId CreateBuffer(const ClipData& clip) override;
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void setBuffer(VoiceId voice, BufferId buffer) override;

  void Play(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  bool isPlaying(VoiceId voice) const override;
  double playbackPosition(VoiceId voice) const override;

  void setLoop(VoiceId voice, bool loop) override;
  void setGain(VoiceId, float) override {}
  void setSpatial(VoiceId, bool) override {}
  void setPosition(VoiceId, AudioVec3) override {}
  void setMinDistance(VoiceId, float) override {}
  void setMaxDistance(VoiceId, float) override {}
  void setRollOff(VoiceId, RollOff) override {}
  void setListener(AudioVec3, AudioVec3, AudioVec3) override {}

  void Advance(double seconds) override;

 private:
  struct Buffer {
    long long frames = 0;
    int sample_rate = 0;
  };
  enum class State { Stopped, Playing, Paused };
  struct Voice {
    BufferId buffer = BufferId::None;
    bool loop = false;
    State state = State::Stopped;
    double frame = 0.0;  // position in the buffer's own frames
  };

  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  const Buffer* FindBuffer(BufferId buffer) const;

  std::vector<Buffer> buffers_;
  std::unordered_map<std::uint32_t, Voice> voices_;
  std::uint32_t next_voice_ = 1;
  FrameClock clock_;
};

}  // namespace engine
