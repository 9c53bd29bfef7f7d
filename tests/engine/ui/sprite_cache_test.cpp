// The painted atlas is kept in a cache folder by a hash of its recipes: a
// later load with the same recipes reads it, and a file that cannot be
// trusted is painted anew into exactly what a fresh paint gives, and written
// back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/ui/sprite_atlas.h"
#include "support/cache_damage.h"
#include "support/case_names.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CacheDamage;
using testing_support::OnlyCacheFile;

// Three small sprites that differ in kind: a coloured circle, a rounded bar with a border, and a
// segment with a circle cut out of it. They keep the many repaints in these tests quick.
constexpr const char* kRecipes = R"({"sprites": {
  "dot": {"size": [24, 24], "shapes": [{"type": "circle", "center": [12, 12], "radius": 9, "color": "#F2C14E"}]},
  "bar": {"size": [40, 12], "border": 4, "shapes": [{"type": "rect", "center": [20, 6], "size": [36, 8], "radius": 3}]},
  "cross": {"size": [32, 32], "shapes": [
    {"type": "segment", "from": [4, 4], "to": [28, 28], "width": 5},
    {"type": "circle", "center": [16, 16], "radius": 4, "cut": true}]}}})";

// The same sprites, the dot a shade redder.
std::string OtherRecipes() {
  // One digit of one colour changes and the length stays the same, so sizes and packing are equal
  // and just the recipe text and the dot's pixels differ.
  std::string recipes = kRecipes;
  return recipes.replace(recipes.find("#F2C14E"), 7, "#F3C14E");
}

// Gives each test its own folder with a recipe file in it and a cache path beside it. Load goes
// through the cache and Fresh paints without one, so a result can always be held against a true
// paint of the recipes now on disk.
class SpriteCacheTest : public ::testing::Test {
 protected:
  // The members below are built before this body runs, so the path that Write uses is ready.
  SpriteCacheTest() { Write(kRecipes); }

  void Write(const std::string& recipes) const { std::ofstream(file) << recipes; }
  std::unique_ptr<engine::SpriteAtlas> Load() const { return engine::SpriteAtlas::Load(file, cache); }
  // What painting the recipes now, with no cache, makes.
  std::unique_ptr<engine::SpriteAtlas> Fresh() const { return engine::SpriteAtlas::Load(file); }
  // Meant for a cache that holds a single atlas file. A test that adds a second one takes the path
  // beforehand.
  fs::path Cached() const { return OnlyCacheFile(cache, ".atlas"); }

  // Compares the pixels and every sprite's place. Equal pixels alone would not show that a name
  // points at the wrong part of the atlas.
  static void ExpectSame(const engine::SpriteAtlas& atlas, const engine::SpriteAtlas& fresh) {
    EXPECT_EQ(atlas.pixels(), fresh.pixels());
    ASSERT_EQ(atlas.sprites().size(), fresh.sprites().size());
    for (const auto& [name, sprite] : fresh.sprites()) {
      const auto same = atlas.sprites().find(name);
      ASSERT_NE(same, atlas.sprites().end()) << name;
      EXPECT_EQ(same->second->data().atlas_x, sprite->data().atlas_x) << name;
      EXPECT_EQ(same->second->data().atlas_y, sprite->data().atlas_y) << name;
    }
  }

  testing_support::LogCapture log;
  testing_support::TempDir data;
  // Both paths are made from data, so data must stay declared above them. The cache folder is just
  // a path here: nothing in the fixture creates it.
  const fs::path file = data.path() / "sprites.json";
  const fs::path cache = data.path() / "cache";
};

TEST_F(SpriteCacheTest, TheSecondLoadReadsWhatTheFirstPainted) {
  const auto first = Load();
  EXPECT_FALSE(first->fromCache());
  // An atlas file must exist before the second load, so that its result can be put down to the
  // cache.
  ASSERT_FALSE(Cached().empty());
  const auto second = Load();
  EXPECT_TRUE(second->fromCache());
  ExpectSame(*second, *Fresh());
  EXPECT_TRUE(log.problems().empty());
}

TEST_F(SpriteCacheTest, ChangedRecipesArePaintedAnewBesideTheOldFile) {
  Load();
  Write(OtherRecipes());
  const auto changed = Load();
  EXPECT_FALSE(changed->fromCache()) << "one colour changed";
  ExpectSame(*changed, *Fresh());
  // The changed recipes got a file of their own, so loading them once more is a hit.
  EXPECT_TRUE(Load()->fromCache());
}

TEST_F(SpriteCacheTest, AFileOfOtherRecipesUnderThisNameIsPaintedAnew) {
  Load();
  // Taken now, while the folder holds one file. The loop below finds the second file as the one
  // whose path differs from this.
  const fs::path mine = Cached();
  Write(OtherRecipes());
  Load();
  fs::path theirs;
  for (const auto& entry : fs::directory_iterator(cache)) {
    if (entry.path() != mine) theirs = entry.path();
  }
  ASSERT_FALSE(theirs.empty());
  // The result is an undamaged cache file under the name that belongs to other recipes. A reader
  // that went by the name alone would accept it and return the redder dot.
  fs::copy_file(theirs, mine, fs::copy_options::overwrite_existing);
  // With the first recipes back, the next load looks for the file that has just been overwritten.
  Write(kRecipes);
  const auto atlas = Load();
  EXPECT_FALSE(atlas->fromCache());
  ExpectSame(*atlas, *Fresh());
  EXPECT_TRUE(Load()->fromCache()) << "written back";
}

struct DamageCase {
  std::string name;
  CacheDamage damage;
};

// SpriteCacheTest is already a gtest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class DamagedSpriteCacheTest : public SpriteCacheTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSpriteCacheTest, IsPaintedAnewAndWrittenBack) {
  Load();
  testing_support::Spoil(Cached(), GetParam().damage);
  const auto atlas = Load();
  EXPECT_FALSE(atlas->fromCache());
  ExpectSame(*atlas, *Fresh());
  const auto again = Load();
  EXPECT_TRUE(again->fromCache()) << "the fresh paint was written back";
  ExpectSame(*again, *Fresh());
  // The path is copied before the suffix is added to its name. No temporary file may remain beside
  // the finished one.
  EXPECT_FALSE(fs::exists(fs::path(Cached()) += ".tmp"));
  // A damaged cache file is an expected event: it is replaced without a warning or an error in the
  // log.
  EXPECT_TRUE(log.problems().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSpriteCacheTest,
                         ::testing::Values(DamageCase{"FlippedByte", CacheDamage::FlippedByte},
                                           DamageCase{"Truncated", CacheDamage::Truncated},
                                           DamageCase{"ExtraBytes", CacheDamage::ExtraBytes},
                                           DamageCase{"Empty", CacheDamage::Empty},
                                           DamageCase{"WrongVersion", CacheDamage::WrongVersion}),
                         testing_support::ByName{});

TEST_F(SpriteCacheTest, ADirectoryInTheFilesPlaceIsPaintedAroundAndLoggedOnceALoad) {
  Load();
  const fs::path taken = Cached();
  fs::remove(taken);
  // The folder is given content because an empty one could be removed or replaced by a renamed
  // file, and the load would then succeed in writing.
  fs::create_directories(taken / "inside");
  // Two loads show that the first does not clear the obstacle: the second must paint and warn
  // again.
  for (int load = 0; load < 2; ++load) {
    const auto atlas = Load();
    EXPECT_FALSE(atlas->fromCache());
    ExpectSame(*atlas, *Fresh());
  }
  ASSERT_EQ(log.warnings().size(), 2u) << "one for each load that could not keep its paint";
  EXPECT_NE(log.warnings()[0].find("Sprites are built without a cache"), std::string::npos) << log.warnings()[0];
  EXPECT_TRUE(fs::is_directory(taken / "inside")) << "what was there is left alone";
}

TEST_F(SpriteCacheTest, AFolderThatCannotBeMadePaintsWithoutCaching) {
  // The stream is a temporary, so the file is written and closed by the end of this statement. No
  // folder can be made beneath a plain file.
  std::ofstream(data.path() / "taken") << "a file, not a folder";
  const fs::path unmakeable = data.path() / "taken" / "cache";
  const auto atlas = engine::SpriteAtlas::Load(file, unmakeable);
  EXPECT_FALSE(atlas->fromCache());
  ExpectSame(*atlas, *Fresh());
  // The warnings are counted before the next load, which meets the same obstacle.
  EXPECT_EQ(log.warnings().size(), 1u);
  EXPECT_FALSE(engine::SpriteAtlas::Load(file, unmakeable)->fromCache());
}

TEST_F(SpriteCacheTest, WithoutAFolderNothingIsKept) {
  EXPECT_FALSE(Fresh()->fromCache());
  EXPECT_FALSE(Fresh()->fromCache());
  // Loading without a cache path must not create the folder either.
  EXPECT_FALSE(fs::exists(cache));
  EXPECT_TRUE(log.problems().empty());
}

}  // namespace
