#include "engine/core/clock.h"

#include <algorithm>

namespace engine {

namespace {
// Far below any frame length: keeps accumulated doubles from missing a step
// they reach exactly on paper.
constexpr double kSlack = 1e-9;
}  // namespace

void Clock::BeginFrame(double unscaled_delta) {
  ++frame_;
  unscaled_delta_ = static_cast<float>(unscaled_delta);
  unscaled_time_ += unscaled_delta;
  delta_ = std::min(unscaled_delta * static_cast<double>(time_scale_), static_cast<double>(kMaxDelta));
  time_ += delta_;
  in_fixed_step_ = false;
}

bool Clock::BeginFixedStep() {
  const double next = static_cast<double>(fixed_steps_ + 1) * kFixedStep;
  if (next > time_ + kSlack) {
    in_fixed_step_ = false;
    return false;
  }
  ++fixed_steps_;
  in_fixed_step_ = true;
  return true;
}

}  // namespace engine
