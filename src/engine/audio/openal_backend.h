#pragma once
// OpenAL Soft behind the back-end interface, on a real output device or on a
// loopback device rendered from game time. OpenAL has one current context per
// process, so only one of these exists at a time.
#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/loopback_renderer.h"

namespace engine {

class OpenAlBackend final : public AudioBackend {
 public:
  // Each returns null and says in `error` what failed.
  static std::unique_ptr<OpenAlBackend> OpenDevice(std::string& error);
  static std::unique_ptr<OpenAlBackend> OpenLoopback(std::string& error);

  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  std::string_view name() const override { return name_; }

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
  void setGain(VoiceId voice, float gain) override;
  void setSpatial(VoiceId voice, bool spatial) override;
  void setPosition(VoiceId voice, AudioVec3 position) override;
  void setMinDistance(VoiceId voice, float distance) override;
  void setMaxDistance(VoiceId voice, float distance) override;
  void setRollOff(VoiceId voice, RollOff roll_off) override;
  void setListener(AudioVec3 position, AudioVec3 forward, AudioVec3 up) override;

  void Advance(double seconds) override;

  // Loopback only: sees each block the device mixes.
  void setOutputTap(LoopbackRenderer::Tap tap);

 private:
  struct Buffer {
    ALuint name = 0;
    int sample_rate = 0;
  };
  struct Voice {
    ALuint source = 0;
    BufferId buffer = BufferId::None;
    bool spatial = false;
    AudioVec3 position;
  };

  OpenAlBackend(std::string name, ALCdevice* device, ALCcontext* context,
                std::unique_ptr<LoopbackRenderer> renderer);

  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  ALint State(const Voice& voice) const;
  void ApplyPlacement(const Voice& voice);

  std::string name_;
  ALCdevice* device_;
  ALCcontext* context_;
  std::unique_ptr<LoopbackRenderer> renderer_;
  bool per_voice_roll_off_ = false;
  std::vector<Buffer> buffers_;
  std::unordered_map<std::uint32_t, Voice> voices_;
  std::uint32_t next_voice_ = 1;
};

}  // namespace engine
