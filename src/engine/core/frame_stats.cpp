/*
 * Collects stage times and frame samples over a window and reduces them on request to percentiles,
 * a maximum and averages in milliseconds. Stage seconds go into running totals and are divided by
 * the number of closed frames, so Summary is best read just after EndFrame, before the next frame
 * adds stage time.
 */
#include "engine/core/frame_stats.h"

#include <algorithm>
#include <cmath>

namespace engine {

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0.0;
  const auto n = static_cast<double>(values.size());
  // Ranks count from 1: four values at share 0.5 give rank 2, index 1. Share 0 would give rank 0,
  // so it is raised to 1.
  const auto rank = static_cast<std::size_t>(std::clamp(std::ceil(std::clamp(share, 0.0, 1.0) * n), 1.0, n));
  // Puts just the ranked element in its sorted place. This reorders the by-value copy, not the
  // caller's list.
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank - 1), values.end());
  return values[rank - 1];
}

void FrameStatsWindow::AddStageTime(Stage stage, double seconds) {
  stage_seconds_[static_cast<int>(stage)] += seconds;
}

void FrameStatsWindow::EndFrame(const FrameSample& sample) { samples_.push_back(sample); }

FrameSummary FrameStatsWindow::Summary() const {
  FrameSummary s;
  s.frames = frames();
  // An empty window leaves here with zeros; the divisions and max_element below need at least one
  // sample.
  if (samples_.empty()) return s;
  std::vector<double> ms;
  ms.reserve(samples_.size());
  double draws = 0.0, triangles = 0.0;
  for (const FrameSample& f : samples_) {
    ms.push_back(f.seconds * 1000.0);
    draws += f.draw_calls;
    triangles += static_cast<double>(f.triangles);
  }
  const double n = s.frames;
  s.p50_ms = Percentile(ms, 0.50);
  s.p90_ms = Percentile(ms, 0.90);
  s.p99_ms = Percentile(ms, 0.99);
  s.max_ms = *std::max_element(ms.begin(), ms.end());
  s.draw_calls = draws / n;
  s.triangles = triangles / n;
  for (std::size_t i = 0; i < s.stage_ms.size(); ++i) s.stage_ms[i] = stage_seconds_[i] * 1000.0 / n;
  return s;
}

void FrameStatsWindow::Clear() {
  samples_.clear();
  stage_seconds_.fill(0.0);
}

}  // namespace engine
