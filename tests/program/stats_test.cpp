// --stats: a `stats` trace line for every full window of frames, with the
// frame-time percentiles in order, what was drawn, and the stages' times.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/runtime/stats_readout.h"
#include "engine/ui/font_set.h"
#include "support/game_session.h"
#include "support/temp_dir.h"

namespace {
using engine::StatsReadout;
using testing_support::GameSession;

constexpr int kWindow = StatsReadout::kWindowFrames;

TEST(StatsLines, ComeOncePerFullWindowAndOnlyWhenAsked) {
  for (const bool asked : {false, true}) {
    GameSession game([asked](engine::RunOptions& o) {
      o.stats = asked;
      o.scene = "MainMenu";
    });
    // Two and a half windows: the half that is left over must not give a third line.
    game.RunFrames(2 * kWindow + kWindow / 2);
    const auto lines = game.Events("stats");
    ASSERT_EQ(lines.size(), asked ? 2u : 0u);
    // Without the option there are no lines, and lines.back() below would have nothing to refer
    // to.
    if (!asked) continue;
    const auto& line = lines.back();
    EXPECT_EQ(line["frames"], kWindow);
    const auto& ms = line["frame_ms"];
    // Only the order of the figures is checked, since real frame times differ from machine to
    // machine and run to run.
    EXPECT_GT(ms["p50"].get<double>(), 0.0);
    EXPECT_LE(ms["p50"].get<double>(), ms["p90"].get<double>());
    EXPECT_LE(ms["p90"].get<double>(), ms["p99"].get<double>());
    EXPECT_LE(ms["p99"].get<double>(), ms["max"].get<double>());
    const auto& stages = line["stages_ms"];
    for (const char* stage : {"ui", "render", "physics", "frame hooks"})
      EXPECT_TRUE(stages.contains(stage)) << stage << " in " << stages.dump();
    EXPECT_FALSE(stages.contains("input device")) << "a stage with no work (no bot playing) is not timed";
  }
}

// Offscreen, as for a screenshot, the frames are drawn: the line counts them.
TEST(StatsLines, CountTheDrawnFramesDrawsAndTriangles) {
  const testing_support::TempDir pictures;
  GameSession game([&](engine::RunOptions& o) {
    o.stats = true;
    o.scene = "MainMenu";
    // Asking for a picture is what gets the frames drawn in this headless run. Its time, 1e6 s,
    // lies far beyond the few frames run here, so the file is not written.
    o.screenshot = pictures.path() / "never.png";
    o.screenshot_at = 1e6;
  });
  game.RunFrames(kWindow + 1);
  const auto lines = game.Events("stats");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_GT(lines[0]["draw_calls"].get<double>(), 2.0) << "the diorama and the menu's widgets";
  EXPECT_GT(lines[0]["triangles"].get<double>(), 100.0);
}

// F3's readout: nothing until asked; then a box over every other layer that
// says it is measuring until the first window is full, then the figures.
TEST(StatsReadout, DrawsOverEverythingOnlyWhileShown) {
  GameSession game([](engine::RunOptions& o) { o.scene = "MainMenu"; });
  // A readout of the test's own on the game's world, hidden at first; the test feeds it by hand,
  // apart from the session's frames.
  engine::StatsReadout readout(game.world(), false);
  const engine::ScreenInfo screen{1280, 720, 1.0f};
  std::vector<engine::UiLayer> layers;
  readout.AddLayer(layers, screen);
  EXPECT_TRUE(layers.empty());

  readout.ToggleShown();
  readout.AddLayer(layers, screen);
  ASSERT_EQ(layers.size(), 1u);
  // The largest int there is, so no other layer can have a higher order.
  EXPECT_EQ(layers[0].sorting_order, std::numeric_limits<int>::max());
  // Kept as the size of the waiting text, to compare with the figures later.
  const std::size_t measuring = layers[0].list.vertices.size();
  EXPECT_GE(measuring, 4u) << "at least its box";
  for (const engine::UiVertex& v : layers[0].list.vertices) {
    EXPECT_GE(v.x, 0.0f);
    EXPECT_LE(v.y, 720.0f) << "inside the screen, at its top";
  }

  // kWindow + 1 starts enclose kWindow whole frames, which makes one full window.
  for (int i = 0; i <= kWindow; ++i) readout.StartFrame({12, 0, 3456, 2});
  // Emptied so that the layer found next comes from this call and not from the one before.
  layers.clear();
  readout.AddLayer(layers, screen);
  ASSERT_EQ(layers.size(), 1u);
  // The comparison rests on glyphs, so it is made only with a font loaded; the text itself is
  // checked either way.
  if (engine::FontSet::Shared().loaded()) {
    EXPECT_GT(layers[0].list.vertices.size(), measuring) << "the figures take more glyphs than the wait";
  }
  // Every start was given the same 12 and 3456, so averaging over the window leaves these numbers
  // as they are.
  EXPECT_THAT(engine::StatsReadoutLines(readout.lastSummary()),
              testing::Contains(testing::HasSubstr("draw calls 12  triangles 3456")));

  // Toggling again must hide it even though a full window's figures are there to show.
  readout.ToggleShown();
  layers.clear();
  readout.AddLayer(layers, screen);
  EXPECT_TRUE(layers.empty());
}

}  // namespace
