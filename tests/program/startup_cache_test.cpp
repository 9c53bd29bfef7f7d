// A second start reads the sprites and sounds the first made from the data
// folder's cache and shows the same main menu, pixel for pixel; a cache left
// unusable is made again and shows it too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "program/salvo_process.h"
#include "support/cache_damage.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using program_tests::RunSalvo;
using program_tests::TracedRun;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Start {
  std::string sprites, sounds;  // where each came from, as the trace says
  std::string picture;          // the main menu's PNG
};

class StartupCacheTest : public ::testing::Test {
 protected:
  // A start in the main menu, its picture taken after half a second.
  Start Run(const std::string& name) {
    const fs::path shot = data.path() / (name + ".png");
    const auto run = RunSalvo(
        TracedRun(data.path() / "data", {"--scene", "MainMenu", "--screenshot", shot.string(), "--at", "0.5"}));
    EXPECT_EQ(run.status, 0) << run.err;
    Start start;
    const auto sprites = run.Trace("sprites");
    const auto sounds = run.Trace("sounds");
    EXPECT_EQ(sprites.size(), 1u) << run.out;
    EXPECT_EQ(sounds.size(), 1u) << run.out;
    if (sprites.size() == 1) start.sprites = sprites[0]["source"];
    if (sounds.size() == 1) start.sounds = sounds[0]["source"];
    no_gl = run.err.find("No GL context") != std::string::npos;
    if (!no_gl) start.picture = Bytes(shot);
    return start;
  }
  fs::path Cache() const { return data.path() / "data" / "cache"; }

  testing_support::TempDir data;
  bool no_gl = false;
};

TEST_F(StartupCacheTest, TheSecondStartReadsTheCacheAndShowsTheSameMenu) {
  const Start first = Run("first");
  EXPECT_EQ(first.sprites, "painted");
  EXPECT_EQ(first.sounds, "synthesised");
  const Start second = Run("second");
  EXPECT_EQ(second.sprites, "cache");
  EXPECT_EQ(second.sounds, "cache");
  if (no_gl) GTEST_SKIP() << "no offscreen GL here: no picture to compare";
  ASSERT_FALSE(first.picture.empty());
  EXPECT_TRUE(first.picture == second.picture) << "the same pixels";
}

TEST_F(StartupCacheTest, AnAlteredCacheIsMadeAgainAndShowsTheSameMenu) {
  const Start first = Run("first");
  for (const char* extension : {".atlas", ".clips"}) {
    const fs::path file = testing_support::OnlyCacheFile(Cache(), extension);
    ASSERT_FALSE(file.empty()) << extension;
    testing_support::Spoil(file, testing_support::CacheDamage::FlippedByte);
  }
  const Start again = Run("again");
  EXPECT_EQ(again.sprites, "painted");
  EXPECT_EQ(again.sounds, "synthesised");
  EXPECT_EQ(Run("third").sprites, "cache") << "written back";
  if (no_gl) GTEST_SKIP() << "no offscreen GL here: no picture to compare";
  EXPECT_TRUE(first.picture == again.picture) << "the same pixels";
}

}  // namespace
