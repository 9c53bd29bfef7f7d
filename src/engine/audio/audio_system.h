#pragma once
// Connects audio sources to the back-end: clips become buffers on first use,
// sources follow their objects, one-shot voices are reclaimed when they end,
// and the loopback device advances with game time.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_library.h"
#include "platform/audio.h"

namespace engine {

struct AudioVoices {
  struct OneShot {
    VoiceId voice;
    float volume_scale;
  };
  VoiceId main = VoiceId::None;
  std::vector<OneShot> one_shots;
  bool paused = false;
  bool registered = false;  // with the audio system, from the source's first sound
};

class AudioSystem {
 public:
  AudioSystem(std::unique_ptr<AudioBackend> backend, ClipLibrary clips);
  ~AudioSystem();

  // The installed system; without one, a silent system with no clips.
  static AudioSystem& Get();
  static void Install(std::unique_ptr<AudioSystem> system);

  AudioBackend& backend() { return *backend_; }
  AudioClip* FindClip(std::string_view name);
  BufferId BufferOf(const AudioClip& clip);

  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void ListenerEnabled(AudioListener& listener);
  void ListenerDisabled(AudioListener& listener);

  // Once a frame: positions and settings to the back-end, finished one-shots
  // reclaimed, then `seconds` of sound rendered where the device needs it.
  void Update(double seconds);

 private:
  void Apply(AudioSource& source, VoiceId voice, float volume_scale);
  void Release(AudioVoices& voices);

  std::unique_ptr<AudioBackend> backend_;
  ClipLibrary library_;
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
  std::map<const engine::ClipData*, BufferId> buffers_;
  std::vector<AudioSource*> sources_;
  std::vector<Handle<AudioListener>> listeners_;

  friend class ::AudioSource;
};

}  // namespace engine
