// File format of progress.sqlite (WAL journal, synchronous=NORMAL):
//
//   CREATE TABLE prefs (
//     key   TEXT NOT NULL PRIMARY KEY,                      -- the key, compared bytewise
//     type  TEXT NOT NULL CHECK (type IN ('int', 'float')),
//     value ANY                                             -- see below
//   ) STRICT, WITHOUT ROWID;
//
// An 'int' row holds an INTEGER within the 32-bit signed range. A 'float' row
// holds the 32-bit float widened to a REAL, which narrows back to the same
// bits; NaN, which SQLite cannot store as a REAL, is kept as NULL. A CHECK
// constraint enforces both, so a hand-edited file cannot hold other values.
#include "engine/store/progress_store.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/store/unreadable_file.h"
#include "platform/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS prefs (
  key   TEXT NOT NULL PRIMARY KEY,
  type  TEXT NOT NULL CHECK (type IN ('int', 'float')),
  value ANY,
  CHECK (CASE type
           WHEN 'int' THEN typeof(value) = 'integer'
                           AND value BETWEEN -2147483648 AND 2147483647
           ELSE typeof(value) IN ('real', 'null')
         END)
) STRICT, WITHOUT ROWID)sql";

constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelectSql = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kListSql = "SELECT key, type, value FROM prefs ORDER BY key";

// Opening may wait for another process (the prefs command) for a while; a
// write in a frame may not.
constexpr int kOpenBusyTimeoutMs = 2000;
constexpr int kWriteBusyTimeoutMs = 100;

// Reads the type and value columns starting at `column`.
StoredValue ReadValue(sqlite3_stmt* stmt, int column) {
  const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (type != nullptr && std::string_view(type) == "int") {
    return static_cast<std::int32_t>(sqlite3_column_int64(stmt, column + 1));
  }
  if (sqlite3_column_type(stmt, column + 1) == SQLITE_NULL) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  return static_cast<float>(sqlite3_column_double(stmt, column + 1));
}

// Runs `sql`; when `firstValue` is given it receives the first column of the
// first row.
int Exec(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
  auto keepFirst = [](void* out, int columns, char** values, char**) {
    auto* first = static_cast<std::string*>(out);
    if (first != nullptr && first->empty() && columns > 0 && values[0] != nullptr) {
      *first = values[0];
    }
    return 0;
  };
  return sqlite3_exec(db, sql, keepFirst, firstValue, nullptr);
}

// The check's report spans lines and may be long; the log takes one short line.
std::string OneLine(std::string text) {
  constexpr std::size_t kMaxLength = 160;
  std::replace(text.begin(), text.end(), '\n', ' ');
  if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
  return text;
}

// A file: URI opening `file` read-only; the path's own '%', '?' and '#' are escaped.
std::string ReadOnlyUri(const fs::path& file, bool immutable) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%') uri += "%25";
    else if (c == '?') uri += "%3f";
    else if (c == '#') uri += "%23";
    else uri += c;
  }
  return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

std::string Describe(sqlite3* db, int code) {
  return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

}  // namespace

const char* StoredTypeName(const StoredValue& value) {
  return std::holds_alternative<std::int32_t>(value) ? "int" : "float";
}

ProgressStore::Connection ProgressStore::Connect(const std::string& target, Access access) {
  Connection c;
  auto fail = [&c](int code, std::string reason) {
    // Bad bytes or a table we cannot use mean the file is unreadable; every
    // other failure (permissions, I/O, locks) is about where it lives.
    const int primary = code & 0xff;
    const bool unreadable =
        primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
    c.failure = unreadable ? OpenFailure::kUnreadable : OpenFailure::kUnusable;
    c.reason = std::move(reason);
    return std::move(c);
  };

  sqlite3* raw = nullptr;
  const bool writable = access == Access::kReadWrite;
  const int flags =
      writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  int rc = sqlite3_open_v2(target.c_str(), &raw, flags, nullptr);
  c.db.reset(raw);
  if (rc != SQLITE_OK) return fail(rc, Describe(raw, rc));
  sqlite3_extended_result_codes(raw, 1);
  // Until the file has proved usable, closing must not checkpoint: that would
  // write into a file we mean to keep as it is, and delete its WAL.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (writable && sqlite3_db_readonly(raw, "main") == 1) {
    return fail(SQLITE_READONLY, "file is read-only");
  }
  sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);

  // Only reads until the schema is known to fit, so a file set aside is the
  // player's file unchanged.
  std::string check;
  if ((rc = Exec(raw, "PRAGMA quick_check", &check)) != SQLITE_OK) {
    return fail(rc, Describe(raw, rc));
  }
  if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + OneLine(check));
  if (writable && (rc = Exec(raw, kSchema)) != SQLITE_OK) return fail(rc, Describe(raw, rc));

  const std::pair<SqliteStatement*, const char*> statements[] = {
      {&c.statements.upsert, kUpsertSql},
      {&c.statements.select, kSelectSql},
      {&c.statements.remove, kDeleteSql},
      {&c.statements.list, kListSql},
  };
  for (const auto& [statement, sql] : statements) {
    sqlite3_stmt* prepared = nullptr;
    rc = sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    statement->reset(prepared);
    if (rc != SQLITE_OK) return fail(rc, "table prefs cannot be used: " + Describe(raw, rc));
  }

  if (!writable) return c;
  std::string journal;
  if ((rc = Exec(raw, "PRAGMA journal_mode = WAL", &journal)) != SQLITE_OK ||
      (rc = Exec(raw, "PRAGMA synchronous = NORMAL")) != SQLITE_OK) {
    return fail(rc, Describe(raw, rc));
  }
  if (journal != "wal" && target != ":memory:") {
    Log::Warning("progress store: " + target + " runs in journal mode " + journal +
                 " instead of wal");
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(raw, kWriteBusyTimeoutMs);
  return c;
}

std::unique_ptr<ProgressStore> ProgressStore::Open(const fs::path& dataDir) {
  const std::string inMemory = "; keeping progress in memory for this run";
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    Log::Error("progress store: cannot create data directory " + dataDir.string() + ": " +
               ec.message() + inMemory);
    return OpenInMemory();
  }
  const fs::path file = dataDir / kFileName;
  Connection c = Connect(file.string());
  if (c.failure == OpenFailure::kUnreadable) {
    const std::string problem = file.string() + " is not a readable database (" + c.reason + ")";
    c = Connection{};  // close it before moving it
    const fs::path moved = MoveAsideUnreadable(file, ec);
    if (ec) {
      Log::Error("progress store: " + problem + " and cannot be moved aside: " + ec.message() +
                 inMemory);
      return OpenInMemory();
    }
    Log::Error("progress store: " + problem + "; moved it to " + moved.string() +
               " and started an empty store");
    c = Connect(file.string());
  }
  if (c.failure == OpenFailure::kUnusable && fs::exists(file, ec)) {
    // Saved progress on a disk we cannot write is still the player's. A WAL
    // file read where its index cannot be created is only readable as
    // immutable, which is what a disk nobody can write is.
    for (const bool immutable : {false, true}) {
      Connection readOnly = Connect(ReadOnlyUri(file, immutable), Access::kReadOnly);
      if (readOnly.failure != OpenFailure::kNone) continue;
      Log::Error("progress store: cannot write " + file.string() + ": " + c.reason +
                 "; starting from what it holds, changes are kept in memory until it can be "
                 "written");
      return std::unique_ptr<ProgressStore>(
          new ProgressStore(std::move(readOnly), file, Access::kReadOnly));
    }
  }
  if (c.failure != OpenFailure::kNone) {
    Log::Error("progress store: cannot use " + file.string() + ": " + c.reason + inMemory);
    return OpenInMemory();
  }
  return std::unique_ptr<ProgressStore>(new ProgressStore(std::move(c), file, Access::kReadWrite));
}

std::unique_ptr<ProgressStore> ProgressStore::OpenInMemory() {
  Connection c = Connect(":memory:");
  // Only exhausted memory fails here. The store is still returned: with no
  // statements every call fails, is logged once and answers "absent".
  if (c.failure != OpenFailure::kNone) {
    Log::Error("progress store: cannot open an in-memory store: " + c.reason);
  }
  return std::unique_ptr<ProgressStore>(new ProgressStore(std::move(c), {}, Access::kReadWrite));
}

ProgressStore::ProgressStore(Connection connection, fs::path file, Access access)
    : db_(std::move(connection.db)),
      statements_(std::move(connection.statements)),
      file_(std::move(file)),
      clock_([] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
      }),
      read_only_(access == Access::kReadOnly) {}

ProgressStore::~ProgressStore() {
  // A last chance for what the disk refused so far.
  if (!pending_.empty()) Flush("close");
}

std::optional<StoredValue> ProgressStore::Get(std::string_view key) {
  if (const auto it = pending_.find(key); it != pending_.end()) return it->second;
  sqlite3_stmt* stmt = statements_.select.get();
  StatementUse use(stmt);
  int rc = BindText(stmt, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) return ReadValue(stmt, 0);
  if (rc != SQLITE_DONE) LogFailure("read", rc, Describe(db_.get(), rc));
  return std::nullopt;
}

bool ProgressStore::SetInt(std::string_view key, std::int32_t value) {
  const bool landed = Write(key, value, "write");
  Notify(key, "int", value, landed);
  return landed;
}

bool ProgressStore::SetFloat(std::string_view key, float value) {
  const bool landed = Write(key, value, "write");
  Notify(key, "float", value, landed);
  return landed;
}

bool ProgressStore::Delete(std::string_view key) {
  const bool landed = Write(key, std::nullopt, "delete");
  Notify(key, "deleted", 0.0, landed);
  return landed;
}

std::vector<StoreEntry> ProgressStore::List() {
  std::map<std::string, StoredValue> entries;
  {
    sqlite3_stmt* stmt = statements_.list.get();
    StatementUse use(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      entries.emplace(std::string(key, sqlite3_column_bytes(stmt, 0)), ReadValue(stmt, 1));
    }
    if (rc != SQLITE_DONE) LogFailure("list", rc, Describe(db_.get(), rc));
  }
  for (const auto& [key, change] : pending_) {
    if (change) entries.insert_or_assign(key, *change);
    else entries.erase(key);
  }
  std::vector<StoreEntry> list;
  list.reserve(entries.size());
  for (auto& [key, value] : entries) list.push_back({key, value});
  return list;
}

bool ProgressStore::RetryPendingIfDue() {
  if (pending_.empty()) return true;
  if (clock_() - last_attempt_ < kRetryIntervalSeconds) return false;
  return Flush("retry");
}

bool ProgressStore::Write(std::string_view key, Change change, const char* operation) {
  // Later writes to a key replace its pending one: the last value wins.
  pending_.insert_or_assign(std::string(key), std::move(change));
  return Flush(operation);
}

bool ProgressStore::Flush(const char* operation) {
  last_attempt_ = clock_();
  // Said once when the store opened: no log line per write.
  if (read_only_ && !ReopenWritable()) return false;
  sqlite3* db = db_.get();
  // One change commits on its own; several go in one transaction so that
  // none lands without the others.
  const bool together = pending_.size() > 1;
  int rc = together ? Exec(db, "BEGIN IMMEDIATE") : SQLITE_OK;
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
    rc = Apply(it->first, it->second);
  }
  if (rc == SQLITE_OK && together) rc = Exec(db, "COMMIT");
  if (rc == SQLITE_OK) {
    if (refused_) {
      Log::Info("progress store: " + std::to_string(pending_.size()) +
                " pending change(s) saved");
    }
    refused_ = false;
    pending_.clear();
    return true;
  }
  refused_ = true;
  // Taken before the rollback, which replaces SQLite's last message.
  const std::string cause = Describe(db, rc);
  if (db != nullptr && sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK");
  LogFailure(operation, rc, cause + "; " + std::to_string(pending_.size()) +
                              " change(s) pending, retried until they land");
  return false;
}

bool ProgressStore::ReopenWritable() {
  const double now = clock_();
  if (now - last_reopen_ < kRetryIntervalSeconds) return false;
  last_reopen_ = now;
  Connection c = Connect(file_.string());
  if (c.failure != OpenFailure::kNone) return false;
  // The statements go before the connection they belong to.
  statements_ = std::move(c.statements);
  db_ = std::move(c.db);
  read_only_ = false;
  Log::Info("progress store: " + file_.string() +
            " can be written again; saving the changes kept in memory");
  return true;
}

int ProgressStore::Apply(const std::string& key, const Change& change) {
  sqlite3_stmt* stmt = change ? statements_.upsert.get() : statements_.remove.get();
  StatementUse use(stmt);
  int rc = BindText(stmt, 1, key);
  if (change) {
    const StoredValue& value = *change;
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(stmt, 2, StoredTypeName(value), -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) {
      // A NaN double binds as NULL, the column's stand-in for it.
      rc = std::holds_alternative<std::int32_t>(value)
               ? sqlite3_bind_int(stmt, 3, std::get<std::int32_t>(value))
               : sqlite3_bind_double(stmt, 3, std::get<float>(value));
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void ProgressStore::Notify(std::string_view key, const char* type, double value, bool landed) {
  if (observer_) observer_(std::string(key), type, value, landed);
}

void ProgressStore::LogFailure(const char* operation, int code, const std::string& cause) {
  const double now = clock_();
  const auto [last, first] =
      logged_at_.try_emplace(std::string(operation) + ':' + std::to_string(code), now);
  if (!first && now - last->second < kLogIntervalSeconds) return;
  last->second = now;
  const std::string where = IsInMemory() ? std::string("the in-memory store") : file_.string();
  Log::Error("progress store: " + std::string(operation) + " failed on " + where + ": " + cause);
}

}  // namespace engine
