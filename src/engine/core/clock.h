#pragma once
// The frame clock: scaled and unscaled time, the fixed-step accumulator.
#include <cstdint>

namespace engine {

class Clock {
 public:
  static constexpr double kFixedStep = 0.02;
  static constexpr float kMaxDelta = 0.33333334f;

  // Advances both clocks by one frame of `unscaled_delta` real seconds.
  void BeginFrame(double unscaled_delta);
  // Enters the next fixed step if one is due by the frame clock.
  bool BeginFixedStep();
  void EndFixedSteps() { in_fixed_step_ = false; }

  double time() const { return in_fixed_step_ ? fixed_time() : time_; }
  double frameTime() const { return time_; }
  double unscaledTime() const { return unscaled_time_; }
  float delta() const { return in_fixed_step_ ? static_cast<float>(kFixedStep) : static_cast<float>(delta_); }
  float unscaledDelta() const { return unscaled_delta_; }
  double fixed_time() const { return static_cast<double>(fixed_steps_) * kFixedStep; }
  std::int64_t frame() const { return frame_; }
  bool inFixedStep() const { return in_fixed_step_; }

  float timeScale() const { return time_scale_; }
  void setTimeScale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }

 private:
  // Kept in double so the frame clock and the fixed clock count alike.
  double time_ = 0.0;
  double unscaled_time_ = 0.0;
  double delta_ = 0.0;
  float unscaled_delta_ = 0.0f;
  std::int64_t fixed_steps_ = 0;
  std::int64_t frame_ = 0;
  float time_scale_ = 1.0f;
  bool in_fixed_step_ = false;
};

}  // namespace engine
