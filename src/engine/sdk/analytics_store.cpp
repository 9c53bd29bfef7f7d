/*
 * Appends named, timed events to an SQLite table through one insert statement prepared at
 * construction and reused. Failures never throw: the first is logged, and a store whose setup
 * failed ignores every Append.
 */
#include "engine/sdk/analytics_store.h"

#include <sqlite3.h>

#include "platform/log.h"

namespace engine {
namespace {
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS analytics_events("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, time_ms INTEGER NOT NULL, name TEXT NOT NULL);";
constexpr const char* kInsert = "INSERT INTO analytics_events(time_ms, name) VALUES(?, ?);";
}  // namespace

AnalyticsStore::AnalyticsStore(const std::filesystem::path& file)
    : file_(file.string()), db_(nullptr, sqlite3_close), insert_(nullptr, sqlite3_finalize) {
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(file_.c_str(), &db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Taken over before the check, because SQLite usually hands back a handle even when opening
  // fails, and it must still be closed.
  db_.reset(db);
  if (opened != SQLITE_OK) {
    ReportOnce(std::string("cannot open: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(opened)));
    return;
  }
  // Waits up to about 200 ms for another connection's lock; set before the schema runs so that it
  // covers that too.
  sqlite3_busy_timeout(db, 200);
  if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    ReportOnce(std::string("cannot prepare the table: ") + sqlite3_errmsg(db));
    return;
  }
  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(db, kInsert, -1, &insert, nullptr) != SQLITE_OK) {
    ReportOnce(std::string("cannot prepare the insert: ") + sqlite3_errmsg(db));
    return;
  }
  insert_.reset(insert);
}

void AnalyticsStore::Append(std::int64_t time_millis, std::string_view name) {
  if (!insert_) return;  // already reported
  sqlite3_stmt* insert = insert_.get();
  sqlite3_bind_int64(insert, 1, time_millis);
  // The length is passed because a string_view need not end in a null; SQLITE_TRANSIENT makes
  // SQLite copy the text.
  sqlite3_bind_text(insert, 2, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(insert) != SQLITE_DONE)
    ReportOnce(std::string("cannot store an event: ") + sqlite3_errmsg(db_.get()));
  // Needed after a failed step too, since a statement cannot be bound again until it is reset.
  sqlite3_reset(insert);
  sqlite3_clear_bindings(insert);
}

void AnalyticsStore::ReportOnce(const std::string& what) {
  if (reported_) return;
  reported_ = true;
  Log::Error("Analytics: " + file_ + ": " + what);
}

}  // namespace engine
