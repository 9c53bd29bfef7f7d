// Writes the disk refuses: held locks and a full database stay pending until
// they land, and are never reported as done.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/store/progress_store.h"
#include "store_test_support.h"

namespace engine {
namespace {

using engine::testing::LogCapture;
using engine::testing::TempDir;

// What another connection finds in the file for `key`, as text.
std::optional<std::string> InFile(const std::filesystem::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> found;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      found = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return found;
}

// Another process in the middle of a write: it holds the write lock until released.
class HeldWriteLock {
 public:
  explicit HeldWriteLock(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~HeldWriteLock() {
    Release();
    sqlite3_close(db_);
  }
  bool held() const { return held_; }
  void Release() {
    if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    held_ = false;
  }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

struct Traced {
  std::string key;
  bool landed;
  bool operator==(const Traced&) const = default;
};

class PendingWritesTest : public ::testing::Test {
 protected:
  PendingWritesTest() {
    store_->SetClock([this] { return now_; });
    store_->SetWriteObserver([this](const std::string& key, const char*, double, bool landed) {
      traced_.push_back({key, landed});
    });
  }

  TempDir dir_;
  std::unique_ptr<ProgressStore> store_ = ProgressStore::Open(dir_.path());
  double now_ = 0.0;
  std::vector<Traced> traced_;
};

TEST_F(PendingWritesTest, LockedWriteIsPendingThenLandsOnTheNextQuietRetry) {
  HeldWriteLock lock(dir_.file());
  ASSERT_TRUE(lock.held());
  LogCapture log;
  EXPECT_FALSE(store_->SetInt("NoAds", 1));
  EXPECT_EQ(traced_, (std::vector<Traced>{{"NoAds", false}}));
  EXPECT_EQ(store_->Get("NoAds"), StoredValue(std::int32_t{1})) << "reads see the pending value";
  EXPECT_FALSE(InFile(dir_.file(), "NoAds").has_value());

  lock.Release();
  now_ = 0.5;
  EXPECT_FALSE(store_->RetryPendingIfDue()) << "not yet due";
  EXPECT_FALSE(InFile(dir_.file(), "NoAds").has_value());
  now_ = 1.0;
  EXPECT_TRUE(store_->RetryPendingIfDue());
  EXPECT_FALSE(store_->HasPendingWrites());
  EXPECT_EQ(InFile(dir_.file(), "NoAds"), "1");
  EXPECT_EQ(traced_.size(), 1u) << "a retry traces nothing new";
}

TEST_F(PendingWritesTest, NextWriteCarriesThePendingOnesAndTheLastValueWins) {
  store_->SetInt("Gold", 5);
  HeldWriteLock lock(dir_.file());
  store_->SetInt("Cash", 1);
  store_->SetInt("Cash", 2);
  store_->SetFloat("Senstivity", 0.5f);
  store_->Delete("Gold");
  std::vector<std::string> keys;
  for (const StoreEntry& entry : store_->List()) keys.push_back(entry.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Cash", "Senstivity"}));
  EXPECT_FALSE(store_->Get("Gold").has_value());
  EXPECT_EQ(InFile(dir_.file(), "Gold"), "5");

  lock.Release();
  EXPECT_TRUE(store_->SetInt("Levels1", 1));
  EXPECT_EQ(InFile(dir_.file(), "Cash"), "2");
  EXPECT_EQ(InFile(dir_.file(), "Senstivity"), "0.5");
  EXPECT_FALSE(InFile(dir_.file(), "Gold").has_value());
  EXPECT_EQ(InFile(dir_.file(), "Levels1"), "1");
  EXPECT_EQ(traced_.back(), (Traced{"Levels1", true}));
}

TEST_F(PendingWritesTest, EachCauseIsLoggedAgainOnceItsIntervalHasPassed) {
  HeldWriteLock lock(dir_.file());
  LogCapture log;
  store_->SetInt("Cash", 1);
  store_->SetInt("Cash", 2);
  now_ = ProgressStore::kLogIntervalSeconds - 0.1;
  store_->SetInt("Cash", 3);
  ASSERT_EQ(log.errors().size(), 1u);
  const std::string first = log.errors()[0];
  EXPECT_NE(first.find(dir_.file().string()), std::string::npos) << first;
  EXPECT_NE(first.find("database is locked"), std::string::npos) << first;
  EXPECT_NE(first.find("pending"), std::string::npos) << first;

  now_ = ProgressStore::kLogIntervalSeconds;
  store_->SetInt("Cash", 4);
  EXPECT_EQ(log.errors().size(), 2u);
}

TEST_F(PendingWritesTest, ClosingTheStoreMakesALastAttempt) {
  {
    HeldWriteLock lock(dir_.file());
    store_->SetInt("Gold", 7);
  }
  store_.reset();
  EXPECT_EQ(InFile(dir_.file(), "Gold"), "7");
}

// Every connection opened while it is registered is handed to `captured`.
sqlite3* g_captured = nullptr;
int CaptureConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
  g_captured = db;
  return SQLITE_OK;
}

// A database that cannot grow past its current pages stands in for a full disk.
TEST(FullDiskTest, WriteIsPendingUntilThereIsRoom) {
  TempDir dir;
  double now = 0.0;
  using Entry = void (*)();
  sqlite3_auto_extension(reinterpret_cast<Entry>(&CaptureConnection));
  auto store = ProgressStore::Open(dir.path());
  sqlite3_cancel_auto_extension(reinterpret_cast<Entry>(&CaptureConnection));
  ASSERT_NE(g_captured, nullptr);
  sqlite3* connection = std::exchange(g_captured, nullptr);
  store->SetClock([&now] { return now; });
  ASSERT_EQ(sqlite3_exec(connection, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr),
            SQLITE_OK);

  LogCapture log;
  int filler = 0;
  while (filler < 10000 && store->SetInt("Material" + std::to_string(filler), filler)) ++filler;
  ASSERT_LT(filler, 10000) << "the database never filled";
  EXPECT_FALSE(store->SetInt("Gold", 5));
  EXPECT_EQ(store->Get("Gold"), StoredValue(std::int32_t{5}));
  EXPECT_FALSE(InFile(dir.file(), "Gold").has_value());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("full"), std::string::npos) << log.errors()[0];

  now = ProgressStore::kRetryIntervalSeconds;
  EXPECT_FALSE(store->RetryPendingIfDue()) << "still full";
  ASSERT_EQ(sqlite3_exec(connection, "PRAGMA max_page_count = 100000", nullptr, nullptr, nullptr),
            SQLITE_OK);
  now += ProgressStore::kRetryIntervalSeconds;
  EXPECT_TRUE(store->RetryPendingIfDue());
  EXPECT_EQ(InFile(dir.file(), "Gold"), "5");
  EXPECT_EQ(InFile(dir.file(), "Material" + std::to_string(filler)), std::to_string(filler));
}

}  // namespace
}  // namespace engine
