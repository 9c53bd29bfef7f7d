/*
 * Checks how UI layers are merged into shared vertex, index and command lists with as few draws as
 * the drawing order allows. LayerOf turns short lists of unit squares into layers, and
 * UiBatches::Append returns the range of commands it added. A quad may join an earlier draw of its
 * texture only if it overlaps nothing drawn in between, so the x positions in the cases decide the
 * outcome. Joining works across the layers of one Append, but not from one Append to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ui_batches.h"

namespace {

using engine::TextureId;
using engine::UiBatches;
using engine::UiLayer;
using engine::UiRange;

constexpr TextureId kWhite = engine::kWhiteTexture;
constexpr TextureId kAtlas = 7;
constexpr TextureId kGlyphs = 9;

// Squares share the same height, so two of them overlap exactly when their x values differ by less
// than 1.
struct Quad {
  TextureId texture;
  float x = 0.0f;  // a unit square from there
};

// Each quad adds four vertices and six indices; the index sums in the tests below build on this.
UiLayer LayerOf(const std::vector<Quad>& quads) {
  UiLayer layer;
  for (const Quad& q : quads) {
    const engine::UiVertex corners[4] = {{q.x, 0, 0, 0, Color::white()}, {q.x + 1, 0, 1, 0, Color::white()},
                                         {q.x + 1, 1, 1, 1, Color::white()}, {q.x, 1, 0, 1, Color::white()}};
    layer.list.AddQuad(corners, q.texture);
  }
  return layer;
}

struct JoinCase {
  std::string name;
  std::vector<std::vector<Quad>> layers;
  std::vector<TextureId> draws;  // the draws expected, in order
};

class UiBatchesJoin : public testing::TestWithParam<JoinCase> {};

TEST_P(UiBatchesJoin, NeighboursOfOneTextureJoinAndOrderIsKept) {
  std::vector<UiLayer> layers;
  for (const auto& quads : GetParam().layers) layers.push_back(LayerOf(quads));
  std::vector<const UiLayer*> given;
  // Pointers are taken only after the vector is complete, since growing it would move the layers
  // and leave them dangling.
  for (const UiLayer& layer : layers) given.push_back(&layer);
  UiBatches batches;
  const UiRange range = batches.Append(given);
  std::vector<TextureId> draws;
  std::uint32_t next = 0;
  // The range holds positions in batches.commands. Each command must start where the one before
  // ended, so the final sum shows that no index is skipped or drawn twice.
  for (std::size_t i = range.begin; i < range.end; ++i) {
    draws.push_back(batches.commands[i].texture);
    EXPECT_EQ(batches.commands[i].first_index, next) << "draws follow one another through the indices";
    next += batches.commands[i].index_count;
  }
  EXPECT_EQ(draws, GetParam().draws);
  EXPECT_EQ(next, batches.indices.size()) << "every triangle is drawn once";
}

// In ApartJoinTheEarlierDraw the square at 10 may pass the white one at 5 and join the first draw.
// In StopAtOneTouching the glyph square covers 9.5 to 10.5 and overlaps the atlas square at 10, so
// joining would put that square beneath it; it gets a fourth draw instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiBatchesJoin,
    testing::Values(
        JoinCase{"OverlappingKeepTheirOrder", {{{kWhite}, {kAtlas}, {kWhite}}}, {kWhite, kAtlas, kWhite}},
        JoinCase{"ApartJoinTheEarlierDraw", {{{kAtlas}, {kWhite, 5}, {kAtlas, 10}}}, {kAtlas, kWhite}},
        JoinCase{"JumpOverSeveralApart", {{{kAtlas}, {kWhite, 3}, {kGlyphs, 6}, {kAtlas, 9}}},
                 {kAtlas, kWhite, kGlyphs}},
        JoinCase{"StopAtOneTouching", {{{kAtlas}, {kWhite, 5}, {kGlyphs, 9.5f}, {kAtlas, 10}}},
                 {kAtlas, kWhite, kGlyphs, kAtlas}},
        JoinCase{"StopAtAJoinedDrawTheyTouch", {{{kAtlas}, {kWhite, 5}, {kAtlas, 5}, {kWhite, 5.5f}}},
                 {kAtlas, kWhite, kAtlas, kWhite}},
        JoinCase{"AcrossLayers", {{{kWhite}, {kAtlas, 5}}, {{kAtlas, 5}, {kGlyphs, 5}}}, {kWhite, kAtlas, kGlyphs}},
        JoinCase{"EmptyLayerBetween", {{{kGlyphs}}, {}, {{kGlyphs}, {kWhite}}}, {kGlyphs, kWhite}},
        JoinCase{"NoLayers", {}, {}}),
    [](const testing::TestParamInfo<JoinCase>& row) { return row.param.name; });

TEST(UiBatches, LaterLayersIndexTheirOwnVertices) {
  const UiLayer first = LayerOf({{kWhite}}), second = LayerOf({{kAtlas}, {kAtlas, 1}});
  UiBatches batches;
  batches.Append({&first, &second});
  ASSERT_EQ(batches.vertices.size(), 12u);
  ASSERT_EQ(batches.indices.size(), 18u);
  EXPECT_EQ(batches.indices[6], 4u) << "the second layer's first quad starts after the first layer's four corners";
  // Index 17 is the last of three quads. Within its layer it means vertex 7, and after the shift
  // by the first layer's four vertices it is 11.
  EXPECT_EQ(batches.vertices[batches.indices[17]].x, second.list.vertices[7].x);
}

TEST(UiBatches, SeparateAppendsNeverJoin) {
  // Layers drawn with different matrices (world-space canvases) stay apart.
  const UiLayer a = LayerOf({{kAtlas}}), b = LayerOf({{kAtlas, 5}});
  UiBatches batches;
  const UiRange first = batches.Append({&a});
  const UiRange second = batches.Append({&b});
  EXPECT_EQ(first.end - first.begin, 1u);
  EXPECT_EQ(second.begin, first.end);
  EXPECT_EQ(second.end - second.begin, 1u);
  // Commands count indices from the start of the shared list, not of their own Append: the first
  // quad took 0 to 5.
  EXPECT_EQ(batches.commands[second.begin].first_index, 6u);
}

}  // namespace
