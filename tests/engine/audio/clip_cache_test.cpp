// Synthesised clips are kept in a cache folder by a hash of their recipes: a
// later load with the same recipes reads them, and a file that cannot be
// trusted is synthesised anew into exactly what a fresh load gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/clip_library.h"
#include "support/cache_damage.h"
#include "support/case_names.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::ClipLibrary;
using testing_support::CacheDamage;
using testing_support::OnlyCacheFile;

// One clip built from layers and one tune built from notes, so both forms of recipe go through the
// cache.
constexpr const char* kRecipes = R"({
  "tap": {"length": 0.09, "peak": -3, "layers": [
    {"wave": "sine", "freq": 900, "sweep_to": 620, "attack": 0.002, "decay": 0.07},
    {"wave": "noise", "highpass": 3000, "gain": 0.15, "attack": 0, "decay": 0.012}]},
  "tune": {"tempo": 150, "parts": [{"instrument": [{"wave": "square", "gain": 0.5, "adsr": [0.005, 0.1, 0.6, 0.08]}],
    "notes": [["C5", 0.5], ["E5", 0.5], ["G5", 1]]}]}})";

// The tune one note shorter.
constexpr const char* kOtherRecipes = R"({
  "tap": {"length": 0.09, "peak": -3, "layers": [
    {"wave": "sine", "freq": 900, "sweep_to": 620, "attack": 0.002, "decay": 0.07},
    {"wave": "noise", "highpass": 3000, "gain": 0.15, "attack": 0, "decay": 0.012}]},
  "tune": {"tempo": 150, "parts": [{"instrument": [{"wave": "square", "gain": 0.5, "adsr": [0.005, 0.1, 0.6, 0.08]}],
    "notes": [["C5", 0.5], ["E5", 0.5]]}]}})";

// Each test gets a new temporary folder with a recipe file in it and a cache folder that does not
// exist until a load makes it.
class ClipCacheTest : public ::testing::Test {
 protected:
  ClipCacheTest() { Write(kRecipes); }

  // The temporary stream replaces the old contents and closes at the end of the statement, so the
  // next load reads the complete file.
  void Write(const char* recipes) const { std::ofstream(file) << recipes; }
  // Loads through the cache. The tests call ClipLibrary::Load with the file alone when they need
  // clips synthesised without it to compare with.
  ClipLibrary Load() const { return ClipLibrary::Load(file, cache); }
  static void ExpectSame(const ClipLibrary& clips, const ClipLibrary& fresh) {
    // With equal counts and every fresh name found, neither library has a clip the other lacks.
    // Samples are compared exactly, as a cached clip must not differ in a single one.
    ASSERT_EQ(clips.clips().size(), fresh.clips().size());
    for (const auto& [name, clip] : fresh.clips()) {
      const engine::ClipData* same = clips.Find(name);
      ASSERT_TRUE(same) << name;
      EXPECT_EQ(same->samples, clip.samples) << name;
      EXPECT_EQ(same->sample_rate, clip.sample_rate) << name;
      EXPECT_EQ(same->channels, clip.channels) << name;
    }
  }

  testing_support::LogCapture log;
  // Has to stay above the two paths, which are built from it in order of declaration.
  testing_support::TempDir data;
  const fs::path file = data.path() / "sounds.json";
  const fs::path cache = data.path() / "cache";
};

TEST_F(ClipCacheTest, TheSecondLoadReadsWhatTheFirstSynthesised) {
  EXPECT_FALSE(Load().fromCache());
  const ClipLibrary second = Load();
  EXPECT_TRUE(second.fromCache());
  // fromCache only tells where the clips came from; this checks that they are the right ones.
  ExpectSame(second, ClipLibrary::Load(file));
  EXPECT_TRUE(log.problems().empty());
}

TEST_F(ClipCacheTest, ChangedRecipesAreSynthesisedAnew) {
  // Fills the cache for the first recipes, so the next load could pick up a stale file if it
  // ignored the change.
  Load();
  Write(kOtherRecipes);
  const ClipLibrary changed = Load();
  EXPECT_FALSE(changed.fromCache());
  ExpectSame(changed, ClipLibrary::Load(file));
}

TEST_F(ClipCacheTest, AFileOfOtherRecipesUnderThisNameIsSynthesisedAnew) {
  Write(kOtherRecipes);
  Load();
  // Taken while the cache holds one file, so it is known which one belongs to the other recipes.
  const fs::path theirs = OnlyCacheFile(cache, ".clips");
  Write(kRecipes);
  Load();
  // Puts the other recipes' clips under the name of the current ones. The file is intact and
  // readable, so only a check of what it says about its recipes, not of its name or its damage,
  // can reject it.
  for (const auto& entry : fs::directory_iterator(cache)) {
    if (entry.path() != theirs) fs::copy_file(theirs, entry.path(), fs::copy_options::overwrite_existing);
  }
  const ClipLibrary clips = Load();
  EXPECT_FALSE(clips.fromCache());
  ExpectSame(clips, ClipLibrary::Load(file));
}

struct DamageCase {
  std::string name;
  CacheDamage damage;
};

// ClipCacheTest is a plain fixture, so the parameter is added through the interface class.
class DamagedClipCacheTest : public ClipCacheTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedClipCacheTest, IsSynthesisedAnewAndWrittenBack) {
  Load();
  // One load has left one file in the cache, the one the next load would read.
  testing_support::Spoil(OnlyCacheFile(cache, ".clips"), GetParam().damage);
  const ClipLibrary clips = Load();
  EXPECT_FALSE(clips.fromCache());
  ExpectSame(clips, ClipLibrary::Load(file));
  EXPECT_TRUE(Load().fromCache()) << "the fresh clips were written back";
  // A damaged cache file is replaced quietly: nothing reaches the log as a problem.
  EXPECT_TRUE(log.problems().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedClipCacheTest,
                         ::testing::Values(DamageCase{"FlippedByte", CacheDamage::FlippedByte},
                                           DamageCase{"Truncated", CacheDamage::Truncated},
                                           DamageCase{"WrongVersion", CacheDamage::WrongVersion}),
                         testing_support::ByName{});

TEST_F(ClipCacheTest, AFolderThatCannotBeMadeSynthesisesWithoutCaching) {
  // A folder cannot be made below a regular file, whatever rights the test runs with.
  std::ofstream(data.path() / "taken") << "a file, not a folder";
  const fs::path unmakeable = data.path() / "taken" / "cache";
  EXPECT_FALSE(ClipLibrary::Load(file, unmakeable).fromCache());
  // Counted before the second load, so the one warning belongs to the first. The load itself still
  // succeeds.
  ASSERT_EQ(log.warnings().size(), 1u);
  EXPECT_NE(log.warnings()[0].find("Sounds are built without a cache"), std::string::npos) << log.warnings()[0];
  EXPECT_FALSE(ClipLibrary::Load(file, unmakeable).fromCache());
}

}  // namespace
