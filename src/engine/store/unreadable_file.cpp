/*
 * Finds an unused name for the damaged store, then renames the companions and the main file to
 * match it, stopping at the first error.
 */
#include "engine/store/unreadable_file.h"

#include <ctime>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string LocalTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Appends to the whole file name and keeps its extension, so progress.sqlite becomes
// progress.sqlite-wal.
fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  return fs::path(file.string() + suffix);
}

}  // namespace

fs::path MoveAsideUnreadable(const fs::path& file, std::error_code& ec) {
  const std::string base = ".unreadable-" + LocalTimestamp();
  fs::path target = WithSuffix(file, base);
  // If the stamped name is taken, the next tries end in -2, then -3.
  for (int n = 2;; ++n) {
    const bool taken = fs::exists(target, ec);
    if (ec) return {};
    if (!taken) break;
    target = WithSuffix(file, base + "-" + std::to_string(n));
  }
  // Companions first: a WAL left behind would be replayed into the new file.
  for (const char* companion : {"-wal", "-shm"}) {
    const fs::path from = WithSuffix(file, companion);
    // A false result means either absent or not checkable; ec tells them apart, and only an absent
    // companion is skipped.
    if (!fs::exists(from, ec)) {
      if (ec) return {};
      continue;
    }
    fs::rename(from, WithSuffix(target, companion), ec);
    if (ec) return {};
  }
  fs::rename(file, target, ec);
  if (ec) return {};
  return target;
}

}  // namespace engine
