#pragma once
// A sound held in memory as signed 16-bit PCM, interleaved when it has more
// than one channel.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ClipData {
  std::string name;
  int sample_rate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;

  long long frames() const {
    return channels > 0 ? static_cast<long long>(samples.size()) / channels : 0;
  }
  double seconds() const {
    return sample_rate > 0 ? static_cast<double>(frames()) / sample_rate : 0.0;
  }
};

// Whether a back-end can store the clip; logs why not.
bool IsPlayableClip(const ClipData& clip);

}  // namespace engine
