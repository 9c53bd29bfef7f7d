/*
 * Checks font measuring and glyph meshing with the installed DejaVu files, and how a font set
 * behaves with no files at all. Text passes from StyleText through LayOutText to MeshGlyphs, and
 * the same FontSet must serve layout and mesh. Tests on the fixture are skipped where the regular
 * face is not found, while the missing-font test runs everywhere.
 */
#include <gtest/gtest.h>

#include "engine/ui/font_set.h"
#include "engine/ui/text_mesh.h"

namespace {

class DejaVu : public ::testing::Test {
 protected:
  void SetUp() override {
    files_ = engine::FindFontFiles(engine::StandardFontFolders());
    // A skip raised in SetUp also keeps the test body from running, so the tests can rely on a
    // regular face.
    if (files_.regular.empty()) GTEST_SKIP() << "DejaVuSans.ttf is not installed (fonts-dejavu-core)";
  }
  engine::FontFiles files_;
};

TEST_F(DejaVu, MeasuresAtTheSizeAskedFor) {
  engine::FontSet fonts(files_);
  ASSERT_TRUE(fonts.loaded());
  const engine::LineMetrics line = fonts.Line(40.0f);
  EXPECT_NEAR(line.ascent - line.descent, 40.0f, 0.01f) << "size spans ascent to descent";
  const float regular = fonts.Advance({}, U'W', 40.0f);
  EXPECT_NEAR(fonts.Advance({}, U'W', 80.0f), regular * 2.0f, 1e-3f);
  if (!files_.bold.empty()) {
    EXPECT_GT(fonts.Advance({true, false, {}}, U'W', 40.0f), regular);
  }
  EXPECT_LT(fonts.Kerning({}, U'A', U'V', 40.0f), 0.0f) << "A and V tuck together";
}

TEST_F(DejaVu, DrawsEveryVisibleGlyphOnceFromTheAtlas) {
  engine::FontSet fonts(files_);
  const std::vector<engine::StyledChar> text = engine::StyleText("Hi there", {}, false);
  const engine::TextLayout layout =
      engine::LayOutText(text, fonts, {400, 100, 30, 1, TextAnchor::LowerLeft, true});
  const std::vector<engine::GlyphQuad> quads = engine::MeshGlyphs(layout, fonts, 30.0f);
  // "Hi there" has eight characters, and the space yields no quad.
  EXPECT_EQ(quads.size(), 7u) << "the space draws nothing";
  EXPECT_EQ(fonts.atlas().pageCount(), 1);
  const engine::UiVertex& h = quads[0].corners[0];
  EXPECT_GE(h.x, 0.0f);
  EXPECT_NEAR(h.y, layout.lines[0].baseline, 1.0f) << "H sits on the baseline";

  // Slanted italic where no italic face is known: the top leans right.
  engine::FontFiles upright = files_;
  // Both italic files are cleared so that no slanted face is left to load and the slant has to
  // come from the mesh.
  upright.italic.clear();
  upright.bold_italic.clear();
  engine::FontSet plain(upright);
  const auto leaning = engine::MeshGlyphs(
      engine::LayOutText(engine::StyleText("I", {false, true, {}}, false), plain, {100, 100, 30, 1, TextAnchor::LowerLeft, true}),
      plain, 30.0f);
  ASSERT_EQ(leaning.size(), 1u);
  // Corner 0 is the bottom and corner 3 the top of the glyph's left side; upright, both would have
  // the same x.
  EXPECT_GT(leaning[0].corners[3].x, leaning[0].corners[0].x);
}

TEST(MissingFont, LaysOutNothingAndDrawsNothing) {
  engine::FontSet none(engine::FontFiles{});
  EXPECT_FALSE(none.loaded());
  EXPECT_EQ(none.Advance({}, U'A', 20.0f), 0.0f);
  EXPECT_FALSE(none.Glyph({}, U'A', 20.0f));
  EXPECT_TRUE(engine::FindFontFiles({"/nonexistent/fonts"}).regular.empty());
}

}  // namespace
