/*
 * Collects frame and stage times into a window and turns each full window into one summary, which
 * feeds both the trace line and the on-screen text. Retime installs or removes the world's stage
 * timer whenever the need for timing may have changed. StartFrame then closes the previous frame
 * on each call, and AddLayer draws the last finished summary, so the figures on screen change only
 * once per window.
 */
#include "engine/runtime/stats_readout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/base/trace.h"
#include "engine/core/world.h"
#include "engine/ui/font_set.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_mesh.h"
#include "platform/log.h"

namespace engine {

namespace {

constexpr float kTextSize = 16.0f;  // pixels at a dpi scale of 1
constexpr int kStagesShown = 6;

// Keeps thousandths: 16.66667 becomes 16.667.
double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

// The format may hold up to four floating-point conversions and nothing else; unused arguments are
// ignored, and text beyond 159 characters is cut.
std::string Printed(const char* format, double a, double b = 0.0, double c = 0.0, double d = 0.0) {
  char line[160];
  std::snprintf(line, sizeof line, format, a, b, c, d);
  return line;
}

void AddBox(UiDrawList& list, const Rect& box) {
  const Color shade{0.0f, 0.0f, 0.0f, 0.75f};
  const UiVertex corners[4] = {{box.x, box.y, 0, 1, shade},
                               {box.x + box.width, box.y, 1, 1, shade},
                               {box.x + box.width, box.y + box.height, 1, 0, shade},
                               {box.x, box.y + box.height, 0, 0, shade}};
  list.AddQuad(corners, kWhiteTexture);
}

}  // namespace

nlohmann::json StatsTraceFields(const FrameSummary& s) {
  nlohmann::json stages = nlohmann::json::object();
  for (const StageRow& row : kFrameSchedule) {
    const double ms = s.stage_ms[static_cast<int>(row.stage)];
    // The test is on the unrounded time, so a stage that took 0.0002 ms is still listed, as 0.
    if (ms > 0.0) stages[std::string(row.name)] = Rounded(ms);
  }
  return {{"frames", s.frames},
          {"frame_ms", {{"p50", Rounded(s.p50_ms)}, {"p90", Rounded(s.p90_ms)}, {"p99", Rounded(s.p99_ms)},
                        {"max", Rounded(s.max_ms)}}},
          {"draw_calls", Rounded(s.draw_calls)},
          {"triangles", Rounded(s.triangles)},
          {"stages_ms", stages}};
}

std::vector<std::string> StatsReadoutLines(const FrameSummary& s) {
  std::vector<std::string> lines = {
      Printed("frame ms  p50 %.2f  p90 %.2f  p99 %.2f  max %.2f", s.p50_ms, s.p90_ms, s.p99_ms, s.max_ms),
      Printed("draw calls %.0f  triangles %.0f", s.draw_calls, s.triangles)};
  // "fixed steps" holds its own rows: the leaves say more.
  std::vector<const StageRow*> rows;
  for (const StageRow& row : kFrameSchedule)
    if (row.stage != Stage::FixedSteps && s.stage_ms[static_cast<int>(row.stage)] > 0.0) rows.push_back(&row);
  // Stable, so stages of equal cost keep their schedule order.
  std::stable_sort(rows.begin(), rows.end(), [&s](const StageRow* a, const StageRow* b) {
    return s.stage_ms[static_cast<int>(a->stage)] > s.stage_ms[static_cast<int>(b->stage)];
  });
  // Cut only after sorting, so the costliest stay; with the two lines above, the readout has at
  // most eight.
  if (rows.size() > kStagesShown) rows.resize(kStagesShown);
  for (const StageRow* row : rows)
    lines.push_back(std::string(row->name) + Printed(" %.2f ms", s.stage_ms[static_cast<int>(row->stage)]));
  return lines;
}

StatsReadout::StatsReadout(World& world, bool trace_lines) : world_(world), trace_lines_(trace_lines) { Retime(); }

// The timer's callback holds `this`, so it must not outlive the readout.
StatsReadout::~StatsReadout() { world_.SetStageTimer(nullptr); }

// Starts measuring afresh, so that no frame spans a stretch without timing. The last summary is
// kept and shows again until a new window fills. With trace lines on, a toggle also discards the
// window under way.
void StatsReadout::Retime() {
  window_.Clear();
  frame_start_.reset();
  if (timing()) world_.SetStageTimer([this](Stage stage, double seconds) { window_.AddStageTime(stage, seconds); });
  else world_.SetStageTimer(nullptr);
}

void StatsReadout::ToggleShown() {
  shown_ = !shown_;
  Retime();
}

void StatsReadout::StartFrame(const FrameStats& drawn) {
  if (!timing()) return;
  const auto now = std::chrono::steady_clock::now();
  if (frame_start_) {
    // `drawn` belongs to the frame that ends here, not to the one starting.
    window_.EndFrame({std::chrono::duration<double>(now - *frame_start_).count(), drawn.draw_calls, drawn.triangles});
  } else {
    window_.Clear();  // stage time before the first frame start belongs to no frame
  }
  // Kept when a window is emptied below, so the next window's first frame is measured from this
  // same instant.
  frame_start_ = now;
  if (window_.frames() < kWindowFrames) return;
  last_ = window_.Summary();
  window_.Clear();
  if (!trace_lines_) return;
  if (trace::Enabled()) trace::Emit("stats", StatsTraceFields(*last_));
  else Log::Info("stats " + StatsTraceFields(*last_).dump());
}

void StatsReadout::AddLayer(std::vector<UiLayer>& layers, const ScreenInfo& screen) {
  if (!shown_) return;
  const std::vector<std::string> lines =
      last_ ? StatsReadoutLines(*last_) : std::vector<std::string>{"stats: measuring the first frames"};
  FontSet& fonts = FontSet::Shared();
  const float size = kTextSize * screen.dpi_scale;
  const float margin = size * 0.5f;
  const float text_height = size * 1.25f * static_cast<float>(lines.size());
  // At a dpi scale of 1 with two lines, the margin is 8 and the text 40 high; on a screen 1080
  // high the box runs from 1024 to 1072, one margin short of the edge.
  const Rect box{margin, static_cast<float>(screen.height) - 2 * margin - text_height, size * 30.0f,
                 text_height + margin};
  UiLayer& layer = layers.emplace_back();
  layer.sorting_order = std::numeric_limits<int>::max();
  AddBox(layer.list, box);
  // Without fonts the shaded box still shows, just empty.
  if (!fonts.loaded()) return;
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  const TextBox text_box{box.width - 2 * margin, box.height - margin, size, 1.0f, TextAnchor::UpperLeft, false};
  const TextLayout layout = LayOutText(StyleText(text, {}, false), fonts, text_box);
  for (const GlyphQuad& quad : MeshGlyphs(layout, fonts, size)) {
    UiVertex corners[4];
    for (int i = 0; i < 4; ++i) {
      // Glyph corners are relative to the text box, so each is moved to the box's place, with the
      // margin added at the left.
      corners[i] = quad.corners[i];
      corners[i].x += box.x + margin;
      corners[i].y += box.y;
    }
    layer.list.AddQuad(corners, fonts.atlas().page(quad.page).Id());
  }
}

}  // namespace engine
