// The picture a person sees: the window under Xvfb, and offscreen headless
// frames. Skipped, with the reason, where no display or GL can be had.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "program/salvo_process.h"
#include "support/temp_dir.h"

namespace {
using program_tests::RunCommand;
using program_tests::RunSalvo;
using program_tests::WriteFile;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  // Rows lie one after another, three bytes to a pixel: at width 1280, pixel (2, 1) starts at byte
  // (1280 + 2) * 3 = 3846. x and y must lie inside the picture.
  const unsigned char* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

bool Load(const std::filesystem::path& file, Picture& picture) {
  int channels = 0;
  // The final 3 makes stb deliver RGB whatever the file holds, as At needs; channels only receives
  // the file's own count. The deleter frees stb's buffer once its bytes are copied.
  std::unique_ptr<unsigned char, void (*)(void*)> pixels(
      stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3), stbi_image_free);
  if (!pixels) return false;
  picture.rgb.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(picture.width) * picture.height * 3);
  return true;
}

// Pixels close to the bar's fill colour, #F29A2E, in the row band of the bar.
int FillPixels(const Picture& picture, int row_from, int row_to) {
  // row_from is counted and row_to is not. Each channel may be off by up to 23, so red, 242, is
  // accepted from 219 to 255.
  int count = 0;
  for (int y = row_from; y < row_to; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const unsigned char* p = picture.At(x, y);
      if (std::abs(p[0] - 0xF2) < 24 && std::abs(p[1] - 0x9A) < 24 && std::abs(p[2] - 0x2E) < 24) ++count;
    }
  }
  return count;
}

int DistinctColours(const Picture& picture) {
  std::set<int> colours;
  // Looks at every seventh pixel, which is enough to tell a blank picture from a drawn one. The i
  // + 2 bound keeps the last sample's three bytes inside the data.
  for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3 * 7)
    colours.insert(picture.rgb[i] << 16 | picture.rgb[i + 1] << 8 | picture.rgb[i + 2]);
  return static_cast<int>(colours.size());
}

// `command -v` is built into the shell, hence the sh; status 0 means that xvfb-run was found.
bool HaveXvfb() { return RunCommand({"sh", "-c", "command -v xvfb-run >/dev/null"}).status == 0; }

TEST(Screenshot, TheWindowUnderXvfbShowsTheSplash) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed: no display to open a window on";
  testing_support::TempDir dir;
  const auto shot = dir.path() / "splash.png";
  // Goes through RunCommand because xvfb-run is the program started here, and the salvo binary is
  // one of its arguments.
  const auto run = RunCommand({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", SALVO_BINARY, "--data-dir",
                               (dir.path() / "data").string(), "--screenshot", shot.string(), "--at", "0.5"});
  ASSERT_EQ(run.status, 0) << run.err;
  Picture picture;
  ASSERT_TRUE(Load(shot, picture)) << run.err;
  EXPECT_EQ(picture.width, 1280);
  EXPECT_EQ(picture.height, 720);
  EXPECT_GT(DistinctColours(picture), 20) << "the splash is not blank";
}

TEST(Screenshot, AHeadlessRunDrawsOffscreenAndTheLoadingBarGrows) {
  testing_support::TempDir dir;
  const auto early = dir.path() / "early.png";
  const auto late = dir.path() / "late.png";
  const auto script = dir.path() / "input.jsonl";
  // The main menu holds a loading panel; its bar runs 5 s once activated.
  WriteFile(script,
            "{\"at\": 1.5, \"invoke\": {\"object\": \"Canvas/LoadingPanel\", \"component\": \"GameObject\", "
            "\"op\": \"SetActive\", \"arg\": true}}\n"
            "{\"at\": 2.5, \"screenshot\": \"" + early.string() + "\"}\n"
            "{\"at\": 4.5, \"screenshot\": \"" + late.string() + "\"}\n");
  // The run's 4.6 s leave room for the last picture at 4.5 s. The pictures fall 1 s and 3 s after
  // the activation at 1.5 s, both within the bar's 5 s.
  const auto run = RunSalvo({"--headless", "--seconds", "4.6", "--data-dir", (dir.path() / "data").string(),
                             "--input", script.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // A run without GL is still expected to exit with 0, so only the message on stderr tells that
  // there are no pictures to load.
  if (run.err.find("No GL context") != std::string::npos)
    GTEST_SKIP() << "no offscreen GL here: " << run.err.substr(run.err.find("No GL context"));
  Picture before, after;
  ASSERT_TRUE(Load(early, before)) << run.err;
  ASSERT_TRUE(Load(late, after)) << run.err;
  // The bar sits at 38 % of the height from the bottom.
  const int row = static_cast<int>(before.height * (1.0 - 0.38));
  const int grown_from = FillPixels(before, row - 8, row + 8);
  const int grown_to = FillPixels(after, row - 8, row + 8);
  EXPECT_GT(grown_from, 0);
  // Over a band of 16 rows, 1000 more pixels mean a bar about 63 columns longer.
  EXPECT_GT(grown_to, grown_from + 1000) << "the bar grows between the two frames";
}

}  // namespace
