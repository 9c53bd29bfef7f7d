#pragma once
// What the audio components ask of a sound output. One voice plays one sound;
// a source that mixes one-shots over its clip holds one voice per sound.
//
// Positions and directions are in engine space (left-handed, +Z forward).
// Calls with an id the back-end does not know are ignored, so a voice that
// could not be created behaves as a silent one.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/clip_data.h"

namespace engine {

enum class BufferId : std::uint32_t { None = 0 };
enum class VoiceId : std::uint32_t { None = 0 };

// Logarithmic: gain = min / distance beyond the minimum distance, held from the
// maximum distance on. Linear: 1 at the minimum distance falling to 0 at the
// maximum.
enum class RollOff { Logarithmic, Linear };

struct AudioVec3 {
  float x = 0, y = 0, z = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual std::string_view name() const = 0;

  // Buffers live as long as the back-end. Returns None (and logs) when the
  // clip cannot be stored.
  virtual BufferId CreateBuffer(const ClipData& clip) = 0;

  // A new voice: stopped, no buffer, gain 1, no loop, 2D, distances 1 and 500,
  // logarithmic roll-off. Returns None (and logs) when no voice is left.
  virtual VoiceId CreateVoice() = 0;
  virtual void DestroyVoice(VoiceId voice) = 0;

  // The buffer the voice already holds changes nothing; another one stops the
  // voice first.
  virtual void setBuffer(VoiceId voice, BufferId buffer) = 0;

  // From the start, whatever the voice was doing.
  virtual void Play(VoiceId voice) = 0;
  // A playing voice holds its position; otherwise nothing happens.
  virtual void Pause(VoiceId voice) = 0;
  // A paused voice continues; otherwise nothing happens.
  virtual void Resume(VoiceId voice) = 0;
  // Silences the voice and rewinds it.
  virtual void Stop(VoiceId voice) = 0;

  // False while paused, stopped, or once a clip that does not loop has ended.
  virtual bool isPlaying(VoiceId voice) const = 0;
  // Seconds into the buffer; 0 when stopped.
  virtual double playbackPosition(VoiceId voice) const = 0;

  virtual void setLoop(VoiceId voice, bool loop) = 0;
  virtual void setGain(VoiceId voice, float gain) = 0;
  // A 2D voice ignores its position and the listener: full gain, centred.
  virtual void setSpatial(VoiceId voice, bool spatial) = 0;
  virtual void setPosition(VoiceId voice, AudioVec3 position) = 0;
  virtual void setMinDistance(VoiceId voice, float distance) = 0;
  virtual void setMaxDistance(VoiceId voice, float distance) = 0;
  virtual void setRollOff(VoiceId voice, RollOff roll_off) = 0;

  virtual void setListener(AudioVec3 position, AudioVec3 forward, AudioVec3 up) = 0;

  // Moves sound forward by a step of game time. Devices that play in real time
  // ignore it; the others render exactly the matching number of samples.
  virtual void Advance(double seconds) = 0;
};

enum class AudioDevice { Device, Loopback };

// Never fails: when OpenAL cannot be opened, logs one warning and returns the
// in-memory back-end.
std::unique_ptr<AudioBackend> OpenAudio(AudioDevice want);

}  // namespace engine
