#pragma once
// Where the frames go (--stats, and F3 in a window): the world's stages are
// timed and the frames summed up in windows of kWindowFrames. Each full
// window becomes a `stats` trace line (with --stats) and the figures of the
// on-screen readout (while F3 shows it). Neither asked for, nothing is timed.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/frame_stats.h"
#include "engine/render/render_backend.h"
#include "engine/ui/draw_list.h"
#include "engine/window/screen.h"

namespace engine {

class World;

// The trace line's fields: frames, frame_ms {p50, p90, p99, max},
// draw_calls, triangles, stages_ms {stage name: ms} for the stages that ran.
nlohmann::json StatsTraceFields(const FrameSummary& summary);
// The on-screen readout, a line each: frame times, draws, the costliest stages.
std::vector<std::string> StatsReadoutLines(const FrameSummary& summary);

class StatsReadout {
 public:
  static constexpr int kWindowFrames = 300;

  StatsReadout(World& world, bool trace_lines);
  ~StatsReadout();
  StatsReadout(const StatsReadout&) = delete;
  StatsReadout& operator=(const StatsReadout&) = delete;

  // At each frame's start: the frame before ends, with what it drew.
  void StartFrame(const FrameStats& drawn);
  void ToggleShown();
  bool shown() const { return shown_; }
  // The readout over everything else, while shown.
  void AddLayer(std::vector<UiLayer>& layers, const ScreenInfo& screen);
  // The last full window's figures (all zero before the first).
  FrameSummary lastSummary() const { return last_.value_or(FrameSummary{}); }

 private:
  bool timing() const { return trace_lines_ || shown_; }
  void Retime();

  World& world_;
  bool trace_lines_;
  bool shown_ = false;
  FrameStatsWindow window_;
  std::optional<FrameSummary> last_;
  std::optional<std::chrono::steady_clock::time_point> frame_start_;
};

}  // namespace engine
