// Opening OpenAL Soft: a real output device, or a loopback device that the
// game's clock renders.
#include <AL/alext.h>

#include "engine/audio/openal_backend.h"

namespace engine {
namespace {

// Closes the device when the context cannot be made.
ALCcontext* CreateCurrentContext(ALCdevice* device, const ALCint* attributes, std::string& error) {
  ALCcontext* context = alcCreateContext(device, attributes);
  // The context is handed back already current, as the OpenAlBackend constructor needs.
  if (context != nullptr && alcMakeContextCurrent(context)) return context;
  error = "OpenAL could not create a context";
  // The context goes first, since OpenAL does not close a device that still has one. It also
  // exists here when only making it current failed.
  if (context != nullptr) alcDestroyContext(context);
  alcCloseDevice(device);
  return nullptr;
}

// Proc must be the exact type of the named function, because the cast checks nothing. An unknown
// name gives null.
template <typename Proc>
Proc LoadProc(ALCdevice* device, const char* name) {
  return reinterpret_cast<Proc>(alcGetProcAddress(device, name));
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice(std::string& error) {
  // Null asks for the default output device.
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    error = "OpenAL could not open an output device";
    return nullptr;
  }
  ALCcontext* context = CreateCurrentContext(device, nullptr, error);
  // CreateCurrentContext has already closed the device and set the error, so closing it again here
  // would be wrong.
  if (context == nullptr) return nullptr;
  // The constructor is private, so make_unique cannot reach it. From here the back-end owns the
  // device and the context; the null renderer marks it as driven by OpenAL's own time.
  return std::unique_ptr<OpenAlBackend>(
      new OpenAlBackend("OpenAL device", device, context, nullptr));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(std::string& error) {
  // The extension and its functions are looked up without a device, because one of those functions
  // is what opens the loopback device.
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "OpenAL lacks ALC_SOFT_loopback";
    return nullptr;
  }
  const auto open = LoadProc<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
  const auto supported =
      LoadProc<LPALCISRENDERFORMATSUPPORTEDSOFT>(nullptr, "alcIsRenderFormatSupportedSOFT");
  const auto render = LoadProc<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
  if (open == nullptr || supported == nullptr || render == nullptr) {
    error = "OpenAL lacks the ALC_SOFT_loopback functions";
    return nullptr;
  }
  ALCdevice* device = open(nullptr);
  if (device == nullptr) {
    error = "OpenAL could not open a loopback device";
    return nullptr;
  }
  // This must equal the rate the renderer's FrameClock counts with, or game time and mixed time
  // would drift apart.
  const int rate = FrameClock::kRate;
  ALCenum type = 0;
  // Float is tried first, since the renderer can pass it to a tap without converting it. A type of
  // 0 after the loop means neither was supported.
  for (ALCenum candidate : {ALC_FLOAT_SOFT, ALC_SHORT_SOFT}) {
    if (supported(device, rate, ALC_STEREO_SOFT, candidate)) {
      type = candidate;
      break;
    }
  }
  if (type == 0) {
    // No context exists yet, so closing the device is all the cleanup needed.
    alcCloseDevice(device);
    error = "OpenAL loopback renders neither float nor 16-bit stereo at 44100 Hz";
    return nullptr;
  }
  // No HRTF: the mix must not depend on the machine's OpenAL settings.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               type,
                               ALC_FREQUENCY,
                               rate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               0};
  ALCcontext* context = CreateCurrentContext(device, attributes, error);
  if (context == nullptr) return nullptr;
  // The renderer gets the same sample type as the context, because it picks the buffer the device
  // writes into by that type.
  return std::unique_ptr<OpenAlBackend>(
      new OpenAlBackend("OpenAL loopback", device, context,
                        std::make_unique<LoopbackRenderer>(device, render, type)));
}

}  // namespace engine
