/*
 * Checks the clip library against the sound recipes the game ships and against broken recipe
 * files. The shipped clips are synthesised once for the suite and shared read-only by its tests,
 * which look at level, length, loop ends and repeatability. The fault test stands apart: it writes
 * its own small files and compares the start of each error message.
 */
#include "engine/audio/clip_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/base/content_error.h"

namespace engine {
namespace {

// Built from the source folder, so the tests do not depend on the directory they are started in.
const std::filesystem::path kSounds =
    std::filesystem::path(SALVO_SOURCE_DIR) / "content/sounds.json";

class ShippedSoundsTest : public ::testing::Test {
 protected:
  // Loading synthesises every clip, so it is done once for the suite and not before each test. No
  // cache folder is given, so the samples come from the recipes each time.
  static void SetUpTestSuite() { library_ = new ClipLibrary(ClipLibrary::Load(kSounds)); }
  static void TearDownTestSuite() {
    delete library_;
    library_ = nullptr;
  }
  static const ClipLibrary* library_;
};
const ClipLibrary* ShippedSoundsTest::library_ = nullptr;

TEST_F(ShippedSoundsTest, EveryClipTheGameUsesIsThereAndDoesNotClip) {
  for (const char* name :
       {"menu_theme",      "beep_high",     "beep_low",     "typing_click",  "ui_tap",
        "congrats_jingle", "explosion",     "casing_clink", "footstep_sand", "footstep_snow",
        "knife_swish",     "reload",        "aim",          "shot_kestrel",  "shot_hornet",
        "shot_bulldog",    "shot_longshot", "shot_rhino",   "shot_falcon",   "grenade_throw",
        "holster",         "take_out",      "enemy_shot",   "metal_hit",     "body_hit"}) {
    SCOPED_TRACE(name);
    const ClipData* clip = library_->Find(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sample_rate, 44100);
    EXPECT_EQ(clip->channels, 1);
    int peak = 0;
    // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
    for (std::int16_t s : clip->samples) peak = std::max(peak, std::abs(int{s}));
    // The lower bound catches a clip that came out silent or nearly so, the upper one a clip too
    // close to full scale.
    EXPECT_GT(peak, 3000);
    EXPECT_LE(peak, 29300);  // -1 dBFS at most
  }
  EXPECT_EQ(library_->Find("no_such_clip"), nullptr);
}

TEST_F(ShippedSoundsTest, MenuThemeLoopsWithoutAClick) {
  const ClipData& theme = *library_->Find("menu_theme");
  EXPECT_GE(theme.seconds(), 8.0);
  EXPECT_LE(theme.seconds(), 16.0);
  // Both ends lie within 200 of zero, so the step from the last sample back to the first is under
  // 400 of 32767.
  EXPECT_LT(std::abs(int{theme.samples.front()}), 200);
  EXPECT_LT(std::abs(int{theme.samples.back()}), 200);
}

TEST_F(ShippedSoundsTest, EachGunHasItsOwnShotAndTheExplosionRingsOut) {
  // Sample counts stand in for the sounds: six different lengths prove six different clips, while
  // two guns of equal length would fail.
  std::set<std::size_t> lengths;
  for (const char* gun : {"kestrel", "hornet", "bulldog", "longshot", "rhino", "falcon"}) {
    lengths.insert(library_->Find(std::string("shot_") + gun)->samples.size());
  }
  EXPECT_EQ(lengths.size(), 6u);
  EXPECT_GE(library_->Find("explosion")->seconds(), 1.5);
}

TEST_F(ShippedSoundsTest, LoadingAgainGivesTheSameSamples) {
  // Changes the state of rand() between the two loads, so noise drawn from it would make the
  // samples differ.
  std::srand(12345);
  const ClipLibrary again = ClipLibrary::Load(kSounds);
  ASSERT_EQ(again.clips().size(), library_->clips().size());
  for (const auto& [name, clip] : library_->clips()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(again.Find(name)->samples, clip.samples);
  }
}

TEST(ClipLibraryTest, LoadFaultsNameTheFile) {
  const std::filesystem::path path =
      std::filesystem::path(::testing::TempDir()) / "clip_library_test_sounds.json";
  struct Case {
    const char* text;  // null: no file at all
    const char* message;
  };
  for (const Case& c :
       {Case{nullptr, ": cannot be read"}, Case{"{\"a\": ", ": line 1, column 7: not valid JSON"},
        Case{R"({"a": {"length": -1, "layers": []}})", ": a.length: must be above 0"}}) {
    SCOPED_TRACE(c.message);
    // Clears what an earlier case or run left behind; the first case needs the file to be absent.
    std::filesystem::remove(path);
    if (c.text != nullptr) std::ofstream(path) << c.text;
    try {
      ClipLibrary::Load(path);
      // Without this a load that raised no error would let the case pass.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      // Searching backwards from position 0 can only match at the start, so this tests for a
      // prefix and the message may go on after it. In the second case the text is six characters
      // long, so column 7 is just past its end.
      EXPECT_EQ(std::string(e.what()).rfind(path.filename().string() + c.message, 0), 0u) << e.what();
    }
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
