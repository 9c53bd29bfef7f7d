// A writer process killed at random moments must leave a file that opens
// cleanly and holds every write that had returned.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/store/progress_store.h"
#include "store_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::testing::LogCapture;
using engine::testing::TempDir;

std::int32_t StoredCounter(ProgressStore& store) {
  const auto stored = store.Get("Counter");
  return stored ? std::get<std::int32_t>(*stored) : 0;
}

// Runs in the child: counts up from the stored value, reporting each value
// only after its write returned. Other keys churn pages between counts.
[[noreturn]] void RunWriter(const fs::path& dir, int reportFd) {
  auto store = ProgressStore::Open(dir);
  if (store->IsInMemory()) _exit(1);
  std::int32_t counter = StoredCounter(*store);
  while (true) {
    ++counter;
    if (!store->SetInt("Counter", counter)) _exit(1);
    if (write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(1);
    store->SetFloat("Level" + std::to_string(counter % 97), static_cast<float>(counter) * 0.25f);
  }
}

// The last value the child reported; `last` if it reported none.
std::int32_t LastReported(int readFd, std::int32_t last) {
  std::int32_t buffer[1024];
  ssize_t got;
  while ((got = read(readFd, buffer, sizeof buffer)) > 0) {
    if (got % sizeof(std::int32_t) != 0) ADD_FAILURE() << "torn report";
    last = buffer[got / sizeof(std::int32_t) - 1];
  }
  return last;
}

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    result.clear();
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += values[0] != nullptr ? values[0] : "null";
          return 0;
        },
        &result, nullptr);
  }
  sqlite3_close(db);
  return result;
}

TEST(CrashSafetyTest, KilledWriterNeverCorruptsTheFileOrLosesAReturnedWrite) {
  constexpr int kRounds = 150;
  TempDir dir;
  std::mt19937 random(20261222);
  // Up to 25 ms: about a thousand writes, and now and then a kill while the
  // child is still opening the file.
  std::uniform_int_distribution<int> lifetimeUs(0, 25000);
  std::int32_t confirmed = 0;

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunWriter(dir.path(), fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(lifetimeUs(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: a write failed";
    const std::int32_t reported = LastReported(fds[0], confirmed);
    close(fds[0]);

    LogCapture log;
    auto store = ProgressStore::Open(dir.path());
    ASSERT_TRUE(log.errors().empty()) << log.errors()[0];
    ASSERT_FALSE(store->IsInMemory());
    const std::int32_t stored = StoredCounter(*store);
    ASSERT_GE(stored, reported) << "a write that returned was lost";
    ASSERT_LE(stored, reported + 1) << "only the write in flight may be ahead of the reports";
    ASSERT_EQ(IntegrityCheck(dir.file()), "ok");
    confirmed = stored;
  }
  EXPECT_TRUE(dir.NamesStartingWith("progress.sqlite.unreadable-").empty());
  EXPECT_GT(confirmed, 10 * kRounds) << "the writer hardly wrote: kills hit nothing";
}

}  // namespace
}  // namespace engine
