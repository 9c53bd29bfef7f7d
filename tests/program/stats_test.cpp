// --stats: a `stats` trace line for every full window of frames, with the
// frame-time percentiles in order, what was drawn, and the stages' times.
#include <gtest/gtest.h>

#include "engine/runtime/stats_readout.h"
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
    game.RunFrames(2 * kWindow + kWindow / 2);
    const auto lines = game.Events("stats");
    ASSERT_EQ(lines.size(), asked ? 2u : 0u);
    if (!asked) continue;
    const auto& line = lines.back();
    EXPECT_EQ(line["frames"], kWindow);
    const auto& ms = line["frame_ms"];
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
    o.screenshot = pictures.path() / "never.png";
    o.screenshot_at = 1e6;
  });
  game.RunFrames(kWindow + 1);
  const auto lines = game.Events("stats");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_GT(lines[0]["draw_calls"].get<double>(), 2.0) << "the diorama and the menu's widgets";
  EXPECT_GT(lines[0]["triangles"].get<double>(), 100.0);
}

}  // namespace
