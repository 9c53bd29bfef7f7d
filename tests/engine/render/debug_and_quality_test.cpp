/*
 * Checks how long debug lines live, whether a back-end is handed frame plans, and how quality
 * levels are ordered and clamped. Debug lines and the quality level are reached through free
 * functions, not through an object the tests own. Lines age as frames are rendered, either by
 * running a world with a render system attached or by calling Render directly.
 */
#include <gtest/gtest.h>

#include "engine/render/debug_lines.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "render_fixture.h"

namespace {

using rendertest::RenderWorld;

// Attaches a render system to the world, so that RunFrame also renders and ages the lines. The
// fixture shares its name with the function that lists them, which is why calls to that function
// are written with engine:: in front.
class DebugLines : public rendertest::RenderWorld {
 protected:
  DebugLines() {
    render.Attach(world);
    engine::SetDebugDrawing(true);
  }
  engine::RenderSystem render{std::make_unique<engine::NullRenderBackend>()};
};

TEST_F(DebugLines, LastOneFrameOrTheirDuration) {
  Debug::DrawLine(Vector3::zero(), Vector3::one(), Color::red());
  // A ray is given by start and direction and kept as start and end, so its end here is 5 m up.
  Debug::DrawRay(Vector3::zero(), Vector3::up() * 5.0f, Color::green(), 0.5f);
  ASSERT_EQ(engine::DebugLines().size(), 2u);
  EXPECT_EQ(engine::DebugLines()[1].end, (Vector3{0.0f, 5.0f, 0.0f}));
  world.RunFrame(0.1);
  EXPECT_EQ(engine::DebugLines().size(), 1u) << "the line of no duration was drawn once";
  // With the frame above this makes 0.4 s, still short of the ray's 0.5; the fifth frame uses up
  // the rest.
  for (int i = 0; i < 3; ++i) world.RunFrame(0.1);
  EXPECT_EQ(engine::DebugLines().size(), 1u);
  world.RunFrame(0.1);
  EXPECT_TRUE(engine::DebugLines().empty()) << "half a second of game time is up";
}

TEST_F(DebugLines, NoneAreKeptWhileDrawingIsOff) {
  engine::SetDebugDrawing(false);
  EXPECT_FALSE(Debug::drawing());
  // Even a line with a long duration is dropped at once, not held back until drawing is switched
  // on.
  Debug::DrawLine(Vector3::zero(), Vector3::one(), Color::red(), 5.0f);
  Debug::DrawRay(Vector3::zero(), Vector3::up());
  EXPECT_TRUE(engine::DebugLines().empty());

  engine::SetDebugDrawing(true);
  EXPECT_TRUE(Debug::drawing());
  Debug::DrawLine(Vector3::zero(), Vector3::one(), Color::red(), 5.0f);
  world.RunFrame(0.1);
  ASSERT_EQ(engine::DebugLines().size(), 1u);
  engine::SetDebugDrawing(false);
  EXPECT_TRUE(engine::DebugLines().empty()) << "a line with time left goes when drawing is switched off";
}

// Headless runs draw nowhere: their frames skip the plan, while a back-end
// that shows its frames gets one every frame, debug lines and all.
TEST_F(RenderWorld, OnlyABackEndThatShowsItsFramesIsHandedThePlans) {
  // Counts the plans it is handed. The render system owns the recorder, so the count goes out
  // through a reference to a variable that outlives both.
  struct Recorder final : engine::RenderBackend {
    explicit Recorder(bool shown, int& plans) : shown_(shown), plans_(plans) {}
    void Draw(const engine::FramePlan&) override { ++plans_; }
    const engine::FrameStats& lastFrame() const override { return stats_; }
    bool ReadFrame(engine::CapturedFrame&, std::string*) override { return false; }
    engine::TextureStore* textures() override { return nullptr; }
    bool shows() const override { return shown_; }
    bool shown_;
    int& plans_;
    engine::FrameStats stats_;
  };
  engine::SetDebugDrawing(true);
  for (const bool shown : {true, false}) {
    int plans = 0;
    engine::RenderSystem render(std::make_unique<Recorder>(shown, plans));
    Debug::DrawLine(Vector3::zero(), Vector3::one());
    render.Render();
    render.Render();
    EXPECT_EQ(plans, shown ? 2 : 0);
    EXPECT_TRUE(engine::DebugLines().empty()) << "a one-frame line is gone either way";
  }
}

TEST(QualityLevels, GoFromCheapToFine) {
  const auto& levels = engine::QualityLevels();
  ASSERT_GE(levels.size(), 3u);
  // Neighbouring levels may share a scale or a sample count, but the particle budget must rise at
  // every step.
  for (std::size_t i = 1; i < levels.size(); ++i) {
    EXPECT_GE(levels[i].render_scale, levels[i - 1].render_scale);
    EXPECT_GE(levels[i].msaa_samples, levels[i - 1].msaa_samples);
    EXPECT_GT(levels[i].particle_budget, levels[i - 1].particle_budget);
  }
  EXPECT_FLOAT_EQ(levels.back().render_scale, 1.0f);
}

TEST_F(RenderWorld, AQualityLevelOutOfRangeIsClampedAndReported) {
  EXPECT_EQ(engine::QualityLevelIndex(), 1);
  engine::SetQualityLevel(9);
  EXPECT_EQ(engine::QualityLevelIndex(), static_cast<int>(engine::QualityLevels().size()) - 1);
  engine::SetQualityLevel(-1);
  EXPECT_EQ(engine::QualityLevelIndex(), 0);
  // One report for each of the two requests out of range.
  EXPECT_EQ(problems.size(), 2u);
  // Asked at the cheapest level: zero stays zero, while a single particle survives the scaling.
  EXPECT_EQ(engine::ParticleBudget(0), 0);
  EXPECT_EQ(engine::ParticleBudget(1), 1) << "never rounded away to nothing";
}

}  // namespace
