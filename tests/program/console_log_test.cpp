// The console shows warnings and errors unless asked for more (--log); the
// trace carries every log line whatever the console shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program/salvo_process.h"
#include "support/temp_dir.h"

namespace {
using program_tests::RunSalvo;
using program_tests::TracedRun;

bool Shows(const program_tests::Outcome& run, const std::string& level) {
  return run.err.find("[" + level + "] ") != std::string::npos;
}

struct ConsoleCase {
  std::vector<std::string> flags;
  bool info, warning, error;
};

TEST(ConsoleLog, ShowsTheLevelsAskedForAndTheTraceAllOfThem) {
  // A start without a remote address logs a line of each level in its first second.
  const ConsoleCase cases[] = {
      {{}, false, true, true},
      {{"--log", "info"}, true, true, true},
      {{"--log", "warning"}, false, true, true},
      {{"--log", "error"}, false, false, true},
  };
  for (const ConsoleCase& c : cases) {
    testing_support::TempDir dir;
    std::vector<std::string> more = {"--seconds", "1"};
    more.insert(more.end(), c.flags.begin(), c.flags.end());
    const auto run = RunSalvo(TracedRun(dir.path(), more));
    const std::string name = c.flags.empty() ? "default" : c.flags.back();
    ASSERT_EQ(run.status, 0) << name << ": " << run.err;
    EXPECT_EQ(Shows(run, "info"), c.info) << name << ": " << run.err;
    EXPECT_EQ(Shows(run, "warning"), c.warning) << name << ": " << run.err;
    EXPECT_EQ(Shows(run, "error"), c.error) << name << ": " << run.err;
    std::vector<std::string> traced;
    for (const auto& line : run.Trace("log")) traced.push_back(line["level"]);
    for (const char* level : {"info", "warning", "error"})
      EXPECT_NE(std::find(traced.begin(), traced.end(), level), traced.end()) << name << ": no " << level;
  }
}

}  // namespace
