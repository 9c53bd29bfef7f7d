/*
 * Chooses the audio back-end: OpenAL on an output device or a loopback device, or the silent null
 * back-end with a warning if that fails, so the caller gets an object either way.
 */
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/openal_backend.h"
#include "platform/log.h"

namespace engine {

std::unique_ptr<AudioBackend> OpenAudio(AudioDevice want) {
  std::string error;
  std::unique_ptr<AudioBackend> backend = want == AudioDevice::Device
                                              ? OpenAlBackend::OpenDevice(error)
                                              : OpenAlBackend::OpenLoopback(error);
  // The error text is used only past this point, where opening has failed.
  if (backend) return backend;
  Log::Warning("Audio: " + error + "; sound is off (null back-end)");
  return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
