// Debug lines show only in a run asked for them with --debug-draw; there, the
// level's navigation mesh is drawn, built once and read from the data folder
// by the next run (the trace's navmesh lines say which).
#include <gtest/gtest.h>

#include "engine/render/debug_lines.h"
#include "platform/rendering.h"
#include "support/game_session.h"
#include "support/temp_dir.h"

namespace {
using testing_support::GameSession;

TEST(DebugDrawing, FollowsTheFlagOfTheRun) {
  for (const bool asked : {false, true}) {
    GameSession game([asked](engine::RunOptions& o) { o.debug_draw = asked; });
    EXPECT_EQ(Debug::drawing(), asked);
    Debug::DrawRay(Vector3::zero(), Vector3::forward(), Color::red(), 10.0f);
    game.RunFrames(2);
    EXPECT_EQ(engine::DebugLines().size(), asked ? 1u : 0u) << (asked ? "kept for its time" : "dropped at once");
  }
  EXPECT_FALSE(Debug::drawing()) << "nothing of a run outlives it";
}

// A level without agents needs no mesh, but one drawing it makes it.
TEST(DebugDrawing, TheLevelsMeshIsBuiltOnceAndReadFromTheDataFolderAfter) {
  const testing_support::TempDir data;
  for (const char* expected : {"built", "cache"}) {
    GameSession game([&](engine::RunOptions& o) {
      o.debug_draw = true;
      o.data_dir = data.path();
      o.scene = "GamePlay";
    });
    game.RunFrames(2);
    const auto made = game.Events("navmesh");
    ASSERT_EQ(made.size(), 1u) << expected;
    EXPECT_EQ(made[0]["source"], expected);
    EXPECT_GT(made[0]["triangles"].get<int>(), 100);
  }
}

}  // namespace
