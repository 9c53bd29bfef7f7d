// The one analytics operation the game offers its controls.
#include <sqlite3.h>

#include <gmock/gmock.h>

#include "ads/FireBaseRemoteConfig.h"
#include "ads_test_support.h"

namespace ads_tests {
namespace {

// Opens the database on its own read-only connection and returns the names in id order. A failed
// open or query records a test failure and gives an empty list.
std::vector<std::string> EventNames(const std::filesystem::path& file) {
  std::vector<std::string> names;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
    // SQLite wants the handle closed even after a failed open, and its error text must be read
    // before that.
    sqlite3_close(db);
    return names;
  }
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM analytics_events ORDER BY id", -1, &select,
                         nullptr) == SQLITE_OK) {
    // The text pointer lasts only until the next step, so each name is copied into the vector at
    // once.
    while (sqlite3_step(select) == SQLITE_ROW)
      names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
  } else {
    ADD_FAILURE() << "no analytics table in " << file;
  }
  // The statement has to go before the connection, since sqlite3_close refuses while one is still
  // open. Finalizing a null statement does nothing.
  sqlite3_finalize(select);
  sqlite3_close(db);
  return names;
}

TEST(LogFirebaseEvent, WritesOneRowAndOneTraceLine) {
  GameSession game;
  game.RunFrames(3);  // past the remote-configuration answer
  FireBaseRemoteConfig* remote = FindActiveComponent<FireBaseRemoteConfig>();
  ASSERT_NE(remote, nullptr);
  EXPECT_TRUE(game.Events("analytics").empty()) << "start-up logs no event of its own";

  remote->LogFirebaseEvent();
  const auto lines = game.Events("analytics");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines.front()["name"], "custom_progress_event");
  EXPECT_THAT(EventNames(game.dataDir() / "analytics.sqlite"),
              ::testing::ElementsAre("custom_progress_event"));
}

}  // namespace
}  // namespace ads_tests
