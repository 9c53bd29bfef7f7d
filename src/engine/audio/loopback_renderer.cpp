/*
 * Converts a step of game time to frames and has the device mix them in blocks that fit the
 * buffers. Float output reaches the tap as it is, while 16-bit output is converted first, and only
 * when a tap is set.
 */
#include "engine/audio/loopback_renderer.h"

#include <algorithm>

namespace engine {
namespace {
constexpr int kBlockFrames = 4096;
}

LoopbackRenderer::LoopbackRenderer(ALCdevice* device, LPALCRENDERSAMPLESSOFT render,
                                   ALCenum sample_type)
    : device_(device),
      render_(render),
      sample_type_(sample_type),
      floats_(kBlockFrames * kChannels) {
  if (sample_type_ == ALC_SHORT_SOFT) shorts_.resize(kBlockFrames * kChannels);
}

void LoopbackRenderer::Render(double seconds) {
  // A step of 10000 frames is mixed as 4096, 4096 and 1808.
  for (long long left = clock_.Step(seconds); left > 0; left -= kBlockFrames) {
    RenderBlock(static_cast<int>(std::min<long long>(left, kBlockFrames)));
  }
}

void LoopbackRenderer::RenderBlock(int frames) {
  const std::size_t count = static_cast<std::size_t>(frames) * kChannels;
  if (sample_type_ == ALC_FLOAT_SOFT) {
    render_(device_, floats_.data(), frames);
  } else {
    // The device mixes even with no tap, because mixing is what moves its voices forward.
    render_(device_, shorts_.data(), frames);
    if (!tap_) return;
    // -32768 becomes exactly -1, and 32767 lands just below 1.
    std::transform(shorts_.begin(), shorts_.begin() + count, floats_.begin(),
                   [](short s) { return static_cast<float>(s) / 32768.0f; });
  }
  if (tap_) tap_(std::span<const float>(floats_.data(), count));
}

}  // namespace engine
