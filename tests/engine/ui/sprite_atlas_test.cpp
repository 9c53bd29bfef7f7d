/*
 * Paints sprites from JSON recipes and checks the atlas they end up in. Most atlas tests load the
 * game's own sprites.json and look at its pixels, its packing and the names that content can refer
 * to. The recipe tests feed small JSON texts to the reader instead and check the errors it reports
 * and the shapes it expands.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/content_error.h"
#include "engine/core/content/library.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_raster.h"

namespace {

// The path starts from the source tree, so the test does not depend on the folder it is run from.
const std::filesystem::path kSprites = std::filesystem::path(SALVO_SOURCE_DIR) / "content" / "sprites.json";

struct Pixel {
  int r, g, b, a;
};

// Reads one pixel of a sprite out of the shared atlas. The caller must keep x and y inside the
// sprite, or a neighbour's pixels are read.
Pixel At(const engine::SpriteAtlas& atlas, const Sprite& sprite, int x, int y) {
  // x, y from the sprite's bottom left.
  const engine::SpriteData& d = sprite.data();
  // Atlas rows run downwards while y counts up, so the row is flipped: in a sprite 128 high, y 0
  // is row atlas_y + 127. Each pixel takes four values, hence the final × 4.
  const std::size_t i = (static_cast<std::size_t>(d.atlas_y + d.height - 1 - y) * atlas.width() + d.atlas_x + x) * 4;
  const auto& px = atlas.pixels();
  return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

TEST(SpriteAtlas, PaintsTheContentRecipesTheSameEveryTime) {
  // Neither load names a cache folder, so both paint from the recipes and the comparison is
  // between two separate paints.
  auto first = engine::SpriteAtlas::Load(kSprites);
  auto second = engine::SpriteAtlas::Load(kSprites);
  EXPECT_EQ(first->pixels(), second->pixels());
  // Equal counts together with every name of the first being found in the second mean that both
  // hold the same set of names.
  ASSERT_EQ(first->sprites().size(), second->sprites().size());
  for (const auto& [name, sprite] : first->sprites()) {
    const Sprite* again = second->Find(name);
    ASSERT_TRUE(again) << name;
    EXPECT_EQ(sprite->data().atlas_x, again->data().atlas_x) << name;
    EXPECT_EQ(sprite->data().atlas_y, again->data().atlas_y) << name;
  }
}

TEST(SpriteAtlas, HoldsEverySpriteTheScreensNeed) {
  auto atlas = engine::SpriteAtlas::Load(kSprites);
  // These names are looked up as plain strings, so renaming or dropping one in sprites.json shows
  // up here with the name that is missing.
  for (const char* name :
       {"panel", "button", "pill", "circle", "ring", "triangle", "pause", "play", "home", "restart", "next",
        "close", "gear", "star", "coin", "cash", "bullet", "grenade", "knife", "scope", "crosshair", "reload",
        "jump", "joystick_base", "joystick_knob", "heart", "lock", "sound_on", "sound_off", "music_on",
        "music_off", "autofire_on", "autofire_off"}) {
    EXPECT_TRUE(atlas->Find(name)) << name;
  }
}

TEST(SpriteAtlas, EdgesAreSmoothAndCutsMakeHoles) {
  auto atlas = engine::SpriteAtlas::Load(kSprites);
  const Sprite& circle = *atlas->Find("circle");  // radius 60 about (64, 64)
  EXPECT_EQ(At(*atlas, circle, 64, 64).a, 255);
  // This corner pixel is about 88 from the centre, well beyond the radius of 60.
  EXPECT_EQ(At(*atlas, circle, 1, 1).a, 0);
  int partial = 0;
  // The row crosses the rim twice, near x 4 and x 124. Counting alphas strictly between 0 and 255
  // finds the softened pixels: a hard edge would give none and a blurred one more than two.
  for (int x = 0; x < 128; ++x) {
    const int a = At(*atlas, circle, x, 64).a;
    partial += a > 0 && a < 255;
  }
  EXPECT_EQ(partial, 2) << "one soft pixel at each edge of a row through the middle";
  EXPECT_EQ(At(*atlas, *atlas->Find("gear"), 64, 64).a, 0) << "the gear's hole";
  const Pixel coin = At(*atlas, *atlas->Find("coin"), 64, 120);
  EXPECT_GT(coin.r, coin.b) << "a coin is gold";
}

TEST(SpriteAtlas, PlacesSpritesApartWithTheirTextureCoordinates) {
  auto atlas = engine::SpriteAtlas::Load(kSprites);
  const engine::SpriteData& d = atlas->Find("pause")->data();
  // Texture coordinates are fractions of the whole atlas, so multiplying by its size must give
  // back the sprite's pixel position.
  EXPECT_FLOAT_EQ(d.uv.left * atlas->width(), static_cast<float>(d.atlas_x));
  EXPECT_FLOAT_EQ(d.uv.top * atlas->height(), static_cast<float>(d.atlas_y));
  EXPECT_GT(d.uv.bottom, d.uv.top) << "v runs down the texture";
  EXPECT_EQ(atlas->Find("panel")->data().border.x, 24.0f);
  EXPECT_EQ(atlas->Find("panel")->size(), (Vector2{64, 64}));
}

TEST(SpriteAtlas, ContentNamesInstalledSprites) {
  // Installing makes this atlas the one that the "Sprite" asset kind searches. The kind hands out
  // untyped pointers and can turn them back into names.
  engine::InstallSprites(engine::SpriteAtlas::Load(kSprites));
  const engine::AssetKind* kind = engine::FindAssetKind("Sprite");
  ASSERT_TRUE(kind);
  const void* heart = kind->find("heart");
  ASSERT_TRUE(heart);
  EXPECT_EQ(kind->name_of(heart), "heart");
  EXPECT_FALSE(kind->find("no such sprite"));
  // Installing nothing takes the atlas away again, so later tests do not find its sprites. The
  // heart pointer is not used after this.
  engine::InstallSprites(nullptr);
  EXPECT_FALSE(kind->find("heart"));
}

TEST(SpriteRecipes, FaultsNameTheirPlace) {
  // Each recipe has one fault, paired with the path that the message must give. The path names the
  // sprite, the shape's index and the field. A missing field is reported at its shape, and an arc
  // whose end comes before its start is reported at "to".
  const struct {
    const char* json;
    const char* place;
  } cases[] = {
      {R"({"sprites": {"a": {"size": [8, 8], "shapes": [{"type": "blob"}]}}})", "sprites.a.shapes[0].type"},
      {R"({"sprites": {"a": {"size": [8, 8], "shapes": [{"type": "circle", "center": [4, 4]}]}}})",
       "sprites.a.shapes[0]: missing \"radius\""},
      {R"({"sprites": {"a": {"size": [8, 8], "shapes": [{"type": "circle", "center": [4, 4], "radius": 2, "colour": "red"}]}}})",
       "sprites.a.shapes[0].colour"},
      {R"({"sprites": {"a": {"size": [8, 8], "shapes": [{"type": "circle", "center": [4, 4], "radius": 2, "color": "#GG0000"}]}}})",
       "sprites.a.shapes[0].color"},
      {R"({"sprites": {"a": {"size": [0, 8], "shapes": [{"type": "circle", "center": [4, 4], "radius": 2}]}}})",
       "sprites.a.size"},
      {R"({"sprites": {"a": {"size": [8, 8], "border": 5, "shapes": [{"type": "circle", "center": [4, 4], "radius": 2}]}}})",
       "sprites.a.border"},
      {R"({"sprites": {"a": {"size": [8, 8], "shapes": [{"type": "arc", "center": [4, 4], "radius": 2, "width": 1, "from": 90, "to": 10}]}}})",
       "sprites.a.shapes[0].to"},
  };
  for (const auto& c : cases) {
    try {
      engine::ReadSpriteRecipes(nlohmann::json::parse(c.json), "sprites.json");
      // Reaching this line means that no error was thrown. The failure is recorded without leaving
      // the loop, so the other cases still run.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const engine::ContentError& e) {
      // The place is searched for right after the source name passed to the reader, and the
      // message may go on with further detail.
      EXPECT_NE(std::string(e.what()).find(std::string("sprites.json: ") + c.place), std::string::npos) << e.what();
    }
  }
}

TEST(SpriteRecipes, RepeatTurnsCopiesAboutTheCentre) {
  const auto recipes = engine::ReadSpriteRecipes(nlohmann::json::parse(
      R"({"sprites": {"t": {"size": [100, 100], "shapes": [
           {"type": "circle", "center": [50, 90], "radius": 5, "repeat": 4}]}}})"),
      "sprites.json");
  // One shape with a repeat of 4 becomes four separate shapes, each turned a further 360 / 4 = 90
  // degrees about the sprite's middle at (50, 50).
  ASSERT_EQ(recipes[0].shapes.size(), 4u);
  // The first circle is 40 above the middle, so the quarter turn puts the next one 40 to its left,
  // at (10, 50).
  EXPECT_EQ(recipes[0].shapes[1].center, (Vector2{10, 50})) << "a quarter turn counter-clockwise";
  // The third copy is half a turn away, centred on (50, 10). A negative distance means that the
  // point lies inside the shape.
  EXPECT_LT(engine::ShapeDistance(recipes[0].shapes[2], {50, 10}), 0.0f);
}

}  // namespace
