#pragma once
// The persistent progress store: typed values under text keys in one SQLite
// file. Each write is its own committed transaction, durable against a killed
// process when the call returns. Nothing throws: run-time failures are logged
// once per kind and reads answer "absent".
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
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
// so what the game asked for is traced the same on every run.
using StoreWriteObserver =
    std::function<void(const std::string& key, const char* type, double value)>;

class ProgressStore {
 public:
  static constexpr const char* kFileName = "progress.sqlite";

  // Opens (creating as needed) dataDir/progress.sqlite. An unreadable file is
  // moved aside and replaced by an empty one; a directory that cannot be
  // created or written gives an in-memory store. Either way one error is logged.
  static std::unique_ptr<ProgressStore> Open(const std::filesystem::path& dataDir);
  static std::unique_ptr<ProgressStore> OpenInMemory();

  ~ProgressStore();
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;

  std::optional<StoredValue> Get(std::string_view key);
  // True when the write was committed.
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetFloat(std::string_view key, float value);
  // True when committed; deleting an absent key succeeds and changes nothing.
  bool Delete(std::string_view key);
  // Every entry, ordered by key bytes.
  std::vector<StoreEntry> List();

  void SetWriteObserver(StoreWriteObserver observer) { observer_ = std::move(observer); }

  bool IsInMemory() const { return file_.empty(); }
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
  static Connection Connect(const std::string& target);
  ProgressStore(Connection connection, std::filesystem::path file);

  bool Write(std::string_view key, const StoredValue& value);
  void Notify(std::string_view key, const char* type, double value);
  void LogFailureOnce(const char* operation, int code);

  SqliteDb db_;
  Statements statements_;
  std::filesystem::path file_;
  StoreWriteObserver observer_;
  std::set<std::string> logged_failures_;
};

}  // namespace engine
