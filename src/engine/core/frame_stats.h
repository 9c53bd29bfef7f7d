#pragma once
// Where a run of frames went: percentiles of the frame time, the draw calls
// and triangles a frame drew, and the main-thread time of each stage of the
// frame table, averaged over the frames of a window.
//
//   FrameStatsWindow window;
//   window.AddStageTime(Stage::Render, 0.004);  // as each stage ends
//   window.EndFrame({0.016, 40, 12000});        // once a frame
//   const FrameSummary s = window.Summary();
#include <array>
#include <vector>

#include "engine/core/frame_schedule.h"

namespace engine {

struct FrameSample {
  double seconds = 0.0;  // from this frame's start to the next one's
  int draw_calls = 0;
  long long triangles = 0;
};

struct FrameSummary {
  int frames = 0;
  double p50_ms = 0.0, p90_ms = 0.0, p99_ms = 0.0, max_ms = 0.0;
  double draw_calls = 0.0;  // a frame's, on average
  double triangles = 0.0;
  // A frame's time in each stage, on average; "fixed steps" holds its
  // fixed-step rows, which are also listed on their own.
  std::array<double, static_cast<int>(Stage::kCount)> stage_ms{};
};

// The smallest value with at least `share` (0 to 1) of the values at or
// below it (nearest rank); 0 for none.
double Percentile(std::vector<double> values, double share);

class FrameStatsWindow {
 public:
  // Stage time counts toward the frame EndFrame closes next.
  void AddStageTime(Stage stage, double seconds);
  void EndFrame(const FrameSample& sample);
  int frames() const { return static_cast<int>(samples_.size()); }
  FrameSummary Summary() const;
  void Clear();

 private:
  std::vector<FrameSample> samples_;
  std::array<double, static_cast<int>(Stage::kCount)> stage_seconds_{};
};

}  // namespace engine
