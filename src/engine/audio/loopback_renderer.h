#pragma once
// Drives an OpenAL Soft loopback device from game time: each step mixes
// exactly the samples that step covers, so voices end on the same frame every
// run. The mix is discarded unless a tap wants to see it.
#include <AL/alc.h>
#include <AL/alext.h>

#include <functional>
#include <span>
#include <vector>

#include "engine/audio/frame_clock.h"

namespace engine {

class LoopbackRenderer {
 public:
  static constexpr int kChannels = 2;
  // Interleaved stereo, in [-1, 1].
  using Tap = std::function<void(std::span<const float> frames)>;

  // sample_type is ALC_FLOAT_SOFT or ALC_SHORT_SOFT.
  LoopbackRenderer(ALCdevice* device, LPALCRENDERSAMPLESSOFT render, ALCenum sample_type);

  void Render(double seconds);
  void setTap(Tap tap) { tap_ = std::move(tap); }

 private:
  void RenderBlock(int frames);

  ALCdevice* device_;
  LPALCRENDERSAMPLESSOFT render_;
  ALCenum sample_type_;
  FrameClock clock_;
  std::vector<float> floats_;
  std::vector<short> shorts_;
  Tap tap_;
};

}  // namespace engine
