#include "engine/runtime/frame_pacing.h"

#include <algorithm>

namespace engine {
namespace {
// A request at or above this is "as fast as the display allows" (the game asks 300).
constexpr int kAsFastAsTheDisplay = 240;
}  // namespace

double FramePace(const PacingInputs& in) {
  if (in.headless) return in.realtime ? in.step : 0.0;
  double pace = 0.0;
  if (in.target_frame_rate > 0 && in.target_frame_rate < kAsFastAsTheDisplay) pace = 1.0 / in.target_frame_rate;
  if (in.frame_cap > 0) pace = std::max(pace, 1.0 / in.frame_cap);
  return pace;
}

}  // namespace engine
