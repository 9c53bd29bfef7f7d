// Debug lines show only in a run asked for them with --debug-draw.
#include <gtest/gtest.h>

#include "engine/render/debug_lines.h"
#include "platform/rendering.h"
#include "support/game_session.h"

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

}  // namespace
