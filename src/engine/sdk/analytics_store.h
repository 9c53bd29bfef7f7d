#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Analytics events as rows (id, time_ms, name) of table analytics_events.
// Failures are logged once per store and never thrown.
class AnalyticsStore {
 public:
  explicit AnalyticsStore(const std::filesystem::path& file);
  void Append(std::int64_t time_millis, std::string_view name);

 private:
  void ReportOnce(const std::string& what);

  std::string file_;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> db_;
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> insert_;
  bool reported_ = false;
};

}  // namespace engine
