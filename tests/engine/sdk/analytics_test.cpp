/*
 * Checks that an event logged through Analytics ends up both as a row in analytics.sqlite and as a
 * line in the trace. InstallAt sets up the services in a folder with a fixed clock, the test logs
 * its events, and Rows reads the database back through a connection of its own.
 */
#include <sqlite3.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/trace.h"
#include "engine/sdk/remote_services.h"
#include "platform/remote_config.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// The clock returns the same time on every call, so the time stored in each row is known in
// advance.
void InstallAt(const std::filesystem::path& directory, std::int64_t now) {
  engine::RemoteConfigSettings settings;
  settings.wall_clock_millis = [now] { return now; };
  engine::InstallRemoteServices(settings, directory);
}

// Opens the file read-only, so a missing database is an error and isn't created here. Sorting by
// id gives the rows in the order they were added.
std::vector<std::pair<std::int64_t, std::string>> Rows(const std::filesystem::path& file) {
  std::vector<std::pair<std::int64_t, std::string>> rows;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT time_ms, name FROM analytics_events ORDER BY id", -1,
                               &select, nullptr),
            SQLITE_OK);
  while (sqlite3_step(select) == SQLITE_ROW) {
    rows.emplace_back(sqlite3_column_int64(select, 0),
                      reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  return rows;
}

TEST(Analytics, EachEventBecomesARowAndATraceLine) {
  testing_support::TempDir dir;
  InstallAt(dir.path(), 1234);
  std::vector<nlohmann::json> lines;
  engine::trace::Enable(
      [&](std::string_view line) { lines.push_back(nlohmann::json::parse(line)); }, {});
  Analytics::LogEvent("custom_progress_event");
  // The quote and the SQL in this name must come back unchanged as data, with the table still
  // there to read.
  Analytics::LogEvent("it's'); DROP TABLE analytics_events; --");
  // The trace callback refers to the local vector, so tracing has to stop before the test returns.
  engine::trace::Disable();

  using Row = std::pair<std::int64_t, std::string>;
  EXPECT_EQ(Rows(dir.path() / "analytics.sqlite"),
            (std::vector<Row>{{1234, "custom_progress_event"},
                              {1234, "it's'); DROP TABLE analytics_events; --"}}));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["ev"], "analytics");
  EXPECT_EQ(lines[0]["name"], "custom_progress_event");
}

TEST(Analytics, AStoreThatCannotOpenIsReportedOnceAndNeverThrows) {
  testing_support::TempDir dir;
  // A regular file stands where the folder should be, so no database can be opened beneath it.
  const std::filesystem::path not_a_directory = dir.path() / "file";
  std::ofstream(not_a_directory) << "x";
  testing_support::LogCapture log;
  const std::vector<std::string>& errors = log.errors();
  // The log is captured before the install, so the error is caught whether it is reported now or
  // at the first event.
  InstallAt(not_a_directory, 1);
  Analytics::LogEvent("custom_progress_event");
  Analytics::LogEvent("custom_progress_event");
  // Two events were logged, but the failure may be reported only once.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("analytics.sqlite"), std::string::npos) << errors[0];
}

}  // namespace
