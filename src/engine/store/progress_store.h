#pragma once
// The persistent progress store: typed values under text keys in one SQLite
// file. Each write is its own committed transaction, durable against a killed
// process when the call returns. A write SQLite refuses (a lock held past the
// busy timeout, a full disk) stays pending: reads see it, and it is retried
// with the next write and by RetryPendingIfDue until it lands. Nothing throws:
// failures are logged with their cause, at most once per interval per cause.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/store/sqlite_handles.h"

namespace engine {

using StoredValue = std::variant<std::int32_t, float>;

struct StoreEntry {
  std::string key;
  StoredValue value;
};

// "int", "float"; writes also report "deleted".
const char* StoredTypeName(const StoredValue& value);

// Called for every set and delete, whether or not the write reached the disk,
// so what the game asked for is traced the same on every run; `landed` says
// whether it is in the file or still pending.
using StoreWriteObserver =
    std::function<void(const std::string& key, const char* type, double value, bool landed)>;

// Seconds on a steady clock; the store's retries and log intervals follow it.
using StoreClock = std::function<double()>;

class ProgressStore {
 public:
  static constexpr const char* kFileName = "progress.sqlite";
  // How often pending writes are retried, and how often one cause of failure
  // is logged.
  static constexpr double kRetryIntervalSeconds = 1.0;
  static constexpr double kLogIntervalSeconds = 5.0;

  // Opens (creating as needed) dataDir/progress.sqlite. An unreadable file is
  // moved aside and replaced by an empty one; a readable file that cannot be
  // written is opened read-only, its changes kept pending until it can be; a
  // directory that cannot be created or written without such a file gives an
  // in-memory store. Each of these logs one error.
  static std::unique_ptr<ProgressStore> Open(const std::filesystem::path& dataDir);
  static std::unique_ptr<ProgressStore> OpenInMemory();

  ~ProgressStore();
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;

  // Pending writes included.
  std::optional<StoredValue> Get(std::string_view key);
  // True when the write, and every one pending before it, was committed.
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetFloat(std::string_view key, float value);
  // As the setters; deleting an absent key succeeds and changes nothing.
  bool Delete(std::string_view key);
  // Every entry, pending writes included, ordered by key bytes.
  std::vector<StoreEntry> List();

  // Retries pending writes when the last attempt is a retry interval old.
  // True when nothing is pending afterwards.
  bool RetryPendingIfDue();
  bool HasPendingWrites() const { return !pending_.empty(); }

  void SetWriteObserver(StoreWriteObserver observer) { observer_ = std::move(observer); }
  void SetClock(StoreClock clock) { clock_ = std::move(clock); }

  bool IsInMemory() const { return file_.empty(); }
  // A file opened read-only; writable again once a retry finds it so.
  bool IsReadOnly() const { return read_only_; }
  // Empty for an in-memory store.
  const std::filesystem::path& File() const { return file_; }

 private:
  struct Statements {
    SqliteStatement upsert;
    SqliteStatement select;
    SqliteStatement remove;
    SqliteStatement list;
  };
  enum class OpenFailure { kNone, kUnreadable, kUnusable };
  struct Connection {
    SqliteDb db;  // declared first: closed after the statements are finalised
    Statements statements;
    OpenFailure failure = OpenFailure::kNone;
    std::string reason;
  };
  enum class Access { kReadWrite, kReadOnly };
  static Connection Connect(const std::string& target, Access access = Access::kReadWrite);
  ProgressStore(Connection connection, std::filesystem::path file, Access access);

  // A value to set, or none to delete.
  using Change = std::optional<StoredValue>;
  bool Write(std::string_view key, Change change, const char* operation);
  // Commits every pending change; `operation` names the attempt in the log.
  bool Flush(const char* operation);
  // Trades a read-only connection for a writable one, at most once a retry interval.
  bool ReopenWritable();
  int Apply(const std::string& key, const Change& change);
  void Notify(std::string_view key, const char* type, double value, bool landed);
  void LogFailure(const char* operation, int code, const std::string& cause);

  SqliteDb db_;
  Statements statements_;
  std::filesystem::path file_;
  StoreWriteObserver observer_;
  StoreClock clock_;
  std::map<std::string, Change, std::less<>> pending_;
  double last_attempt_ = 0.0;
  bool read_only_ = false;
  // The last attempt failed: the next that lands says so.
  bool refused_ = false;
  double last_reopen_ = -std::numeric_limits<double>::infinity();
  // When each cause of failure was last logged.
  std::map<std::string, double> logged_at_;
};

}  // namespace engine
