// A start refused part way (faulty content, a faulty input script, no window
// where one is wanted) leaves no service installed that points at the run it
// tore down.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/controller_library.h"
#include "engine/base/content_error.h"
#include "engine/base/log_sink.h"
#include "engine/base/trace.h"
#include "engine/core/settings.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/application_state.h"
#include "engine/runtime/session.h"
#include "engine/store/active_store.h"
#include "engine/ui/sprite_atlas.h"
#include "program/salvo_process.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using testing_support::TempDir;

// One way to make a start fail. spoil is a plain function pointer, so the lambdas given for it
// cannot capture and get all they change as arguments.
struct FaultyStart {
  const char* name;
  // Breaks the run's content copy or options.
  void (*spoil)(const fs::path& content, const fs::path& scratch, engine::RunOptions& options);
};

// Only whether a variable is set counts, not what it holds.
bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

void PrintTo(const FaultyStart& start, std::ostream* os) { *os << start.name; }

class FailedStart : public ::testing::TestWithParam<FaultyStart> {};

TEST_P(FailedStart, LeavesNothingInstalled) {
  TempDir content, data, scratch;
  fs::copy(fs::path(SALVO_SOURCE_DIR) / "content", content.path(), fs::copy_options::recursive);
  engine::RunOptions options;
  options.headless = true;
  options.trace = true;
  options.content_dir = content.path();
  options.data_dir = data.path();
  GetParam().spoil(content.path(), scratch.path(), options);
  // This has to follow spoil, which may turn headless off. With a display the window could open
  // and the start would not fail.
  if (!options.headless && HasDisplay()) GTEST_SKIP() << "there is a display";
  // Declared outside the session, so that a trace sink left behind would still have a live vector
  // to write to and be caught below.
  std::vector<std::string> lines;

  // A constructor that throws never gets its own destructor run, so the cleanup checked below has
  // to happen while the exception unwinds.
  EXPECT_THROW({ engine::Session session(options, [&](std::string_view line) { lines.emplace_back(line); }); },
               std::runtime_error);

  EXPECT_FALSE(engine::trace::Enabled()) << "the trace clock would read the torn-down world";
  EXPECT_EQ(engine::World::Current(), nullptr);
  EXPECT_EQ(engine::PhysicsWorld::Current(), nullptr);
  EXPECT_EQ(engine::InstalledSprites(), nullptr);
  // A controller the game's guns use, so a library left installed should find it.
  EXPECT_EQ(engine::FindAnimatorController("weapon"), nullptr);
  EXPECT_EQ(engine::ActiveStore(), nullptr);
  EXPECT_EQ(engine::Settings::Tree(), nlohmann::json::object());
  // Tells most for the starts that stay headless: the flag was true in their options and must be
  // back to false.
  EXPECT_FALSE(engine::AppState().headless);
  // Lines traced before the failure are allowed, so the count is compared with itself and not with
  // zero.
  const std::size_t traced = lines.size();
  // The check on Enabled() above does not stop the test. Logging with the trace still on would
  // read the clock of a world that is gone, so it is left out then.
  if (!engine::trace::Enabled()) engine::WriteLog(engine::LogLevel::Info, "after the failed start");
  EXPECT_EQ(lines.size(), traced) << "a log line still reached the failed run's trace";
}

INSTANTIATE_TEST_SUITE_P(
    PartWay, FailedStart,
    ::testing::Values(FaultyStart{"FaultyScene",
                                  [](const fs::path& content, const fs::path&, engine::RunOptions&) {
                                    program_tests::WriteFile(content / "scenes" / "MainMenu.json", "{");
                                  }},
                      FaultyStart{"FaultyInputScript",
                                  [](const fs::path&, const fs::path& scratch, engine::RunOptions& options) {
                                    options.input = scratch / "input.jsonl";
                                    program_tests::WriteFile(options.input, "not json\n");
                                  }},
                      // Everything is installed before the window is opened.
                      FaultyStart{"NoWindow",
                                  [](const fs::path&, const fs::path&, engine::RunOptions& options) {
                                    options.headless = false;
                                    // SDL takes its video driver from this variable, and one that
                                    // needs no display would let the window open. The change
                                    // applies to the whole test process.
                                    unsetenv("SDL_VIDEODRIVER");
                                  }}),
    [](const ::testing::TestParamInfo<FaultyStart>& param) { return std::string(param.param.name); });

}  // namespace
