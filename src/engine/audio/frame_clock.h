#pragma once
// Turns steps of game time into whole output frames, carrying the rounding
// remainder so that the frames of many steps add up to their total time.
namespace engine {

class FrameClock {
 public:
  static constexpr int kRate = 44100;

  explicit FrameClock(int rate = kRate) : rate_(rate) {}

  int rate() const { return rate_; }
  // Frames to render for this step; a step that is not positive renders none.
  long long Step(double seconds);

 private:
  int rate_;
  double carry_ = 0.0;
};

}  // namespace engine
