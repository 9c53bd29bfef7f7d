/*
 * Exercises ProgressStore's round trip through a SQLite file: typed values are set, the store is
 * destroyed and opened again on the same directory, and the values are read back with their type
 * intact. Further tests cover deletion, listing order, the write observer and writes that fail
 * under another connection's lock. The fixture owns both directory and store, and its reopening
 * step is what tells a value that reached the file from one held only in memory.
 */
#include "engine/store/progress_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cmath>
#include <limits>

#include "store_test_support.h"

namespace engine {
namespace {

using engine::testing::LogCapture;
using engine::testing::TempDir;

class ProgressStoreTest : public ::testing::Test {
 protected:
  // The old store is destroyed before the new one opens, so nothing it held only in memory can
  // answer a later read. The check for an in-memory store keeps a fallback from looking like lost
  // data.
  void Reopen() {
    store_.reset();
    store_ = ProgressStore::Open(dir_.path());
    ASSERT_FALSE(store_->IsInMemory());
  }

  // Declared before store_, whose initializer needs the path. Members are destroyed in reverse
  // order, so the store also closes before the directory object goes.
  TempDir dir_;
  std::unique_ptr<ProgressStore> store_ = ProgressStore::Open(dir_.path());
};

TEST_F(ProgressStoreTest, IntsSurviveReopenExactly) {
  const std::int32_t values[] = {0, 1, -1, 500, -200, INT_MIN, INT_MAX};
  for (std::int32_t v : values) store_->SetInt("int" + std::to_string(v), v);
  Reopen();
  for (std::int32_t v : values) {
    SCOPED_TRACE(v);
    const auto stored = store_->Get("int" + std::to_string(v));
    ASSERT_TRUE(stored.has_value());
    ASSERT_TRUE(std::holds_alternative<std::int32_t>(*stored));
    EXPECT_EQ(std::get<std::int32_t>(*stored), v);
  }
}

TEST_F(ProgressStoreTest, FloatsSurviveReopenBitForBit) {
  // 16777217 is 2^24 + 1, one more than a float's 24-bit significand can hold exactly, so that
  // literal is already 16777216 before it is stored.
  const float values[] = {20.0f,
                          50.0f,
                          0.1f,
                          1.0f / 3.0f,
                          -0.0f,
                          16777217.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (std::size_t i = 0; i < std::size(values); ++i) {
    ASSERT_TRUE(store_->SetFloat("f" + std::to_string(i), values[i]));
  }
  Reopen();
  for (std::size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(values[i]);
    const auto stored = store_->Get("f" + std::to_string(i));
    ASSERT_TRUE(stored.has_value());
    ASSERT_TRUE(std::holds_alternative<float>(*stored));
    // Comparing bits tells -0.0f (0x80000000) from 0.0f, which == treats as equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(*stored)),
              std::bit_cast<std::uint32_t>(values[i]));
  }
}

TEST_F(ProgressStoreTest, NotANumberStaysAFloat) {
  // SQLite turns a NaN bound as a double into NULL, so this value could easily come back missing
  // or with another type. Only being NaN is compared, not the payload bits.
  ASSERT_TRUE(store_->SetFloat("Senstivity", std::numeric_limits<float>::quiet_NaN()));
  Reopen();
  const auto stored = store_->Get("Senstivity");
  ASSERT_TRUE(stored && std::holds_alternative<float>(*stored));
  EXPECT_TRUE(std::isnan(std::get<float>(*stored)));
}

TEST_F(ProgressStoreTest, KeysAreTakenByteForByte) {
  // The empty key is valid, Levels1 is a prefix of Levels13, and the last key starts with a
  // two-byte UTF-8 character. Each value is its key's index, so a mix-up shows as a wrong number.
  const std::string keys[] = {"", "Levels13", "Levels1", "with space", "\xc3\xbcnicode"};
  for (std::size_t i = 0; i < std::size(keys); ++i) store_->SetInt(keys[i], static_cast<int>(i));
  Reopen();
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    SCOPED_TRACE(keys[i]);
    const auto stored = store_->Get(keys[i]);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(std::get<std::int32_t>(*stored), static_cast<int>(i));
  }
  EXPECT_FALSE(store_->Get("levels13").has_value());
}

TEST_F(ProgressStoreTest, SettingTheOtherTypeReplacesTheValue) {
  store_->SetFloat("Gold", 2.5f);
  store_->SetInt("Gold", 7);
  Reopen();
  const auto entries = store_->List();
  // A single entry shows that a key has one value whatever its type: the int took the float's
  // place instead of joining it.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].key, "Gold");
  EXPECT_EQ(entries[0].value, StoredValue(std::int32_t{7}));

  store_->SetFloat("Gold", 2.5f);
  EXPECT_EQ(store_->Get("Gold"), StoredValue(2.5f));
}

TEST_F(ProgressStoreTest, DeleteRemovesForGoodAndAbsentKeysAreFine) {
  store_->SetInt("Cash", 500);
  EXPECT_TRUE(store_->Delete("Cash"));
  EXPECT_TRUE(store_->Delete("NeverSet"));
  Reopen();
  EXPECT_FALSE(store_->Get("Cash").has_value());
  EXPECT_TRUE(store_->List().empty());
}

TEST_F(ProgressStoreTest, ListIsOrderedByKeyBytes) {
  for (const char* key : {"b", "aa", "B", "a", "Material121", "Material12"}) store_->SetInt(key, 1);
  std::vector<std::string> keys;
  for (const StoreEntry& entry : store_->List()) keys.push_back(entry.key);
  // Byte order puts B (0x42) before a (0x61), and a key before any longer key it begins.
  EXPECT_EQ(keys, (std::vector<std::string>{"B", "Material12", "Material121", "a", "aa", "b"}));
}

TEST_F(ProgressStoreTest, ObserverSeesEveryWrite) {
  struct Call {
    std::string key;
    std::string type;
    double value;
    // True by default, so the expected calls below can leave it out and still require that each
    // write landed.
    bool landed = true;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
  store_->SetWriteObserver([&](const std::string& key, const char* type, double value, bool landed) {
    calls.push_back({key, type, value, landed});
  });
  store_->SetInt("Cash", -5);
  store_->SetFloat("Senstivity", 0.1f);
  store_->Delete("Cash");
  store_->Delete("Absent");
  // A delete is reported with value 0, even for a key that was never set. The float arrives
  // widened to double, so the expected number is 0.1f converted, which differs from the double
  // 0.1.
  EXPECT_EQ(calls, (std::vector<Call>{{"Cash", "int", -5.0},
                                      {"Senstivity", "float", static_cast<double>(0.1f)},
                                      {"Cash", "deleted", 0.0},
                                      {"Absent", "deleted", 0.0}}));
}

// Another process holding the write lock makes every write fail: the store
// must keep answering, say so once per cause, and recover when the lock goes.
TEST_F(ProgressStoreTest, FailedWritesAreLoggedOnceAndReadsGoOn) {
  store_->SetInt("Cash", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dir_.file().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  LogCapture log;
  EXPECT_FALSE(store_->SetInt("Cash", 2));
  EXPECT_FALSE(store_->SetFloat("Senstivity", 3.0f));
  EXPECT_FALSE(store_->Delete("Cash"));
  EXPECT_FALSE(store_->Get("Cash").has_value()) << "reads see the pending delete";
  const auto errors = log.errors();
  ASSERT_EQ(errors.size(), 2u) << "one line for writes, one for deletes";
  EXPECT_NE(errors[0].find("write failed"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(dir_.file().string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("delete failed"), std::string::npos) << errors[1];

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The lock is gone, so this write lands and takes the place of the pending delete of Cash.
  // Nothing sets Senstivity again; its 3.0f has to come from the changes the store kept.
  EXPECT_TRUE(store_->SetInt("Cash", 3));
  Reopen();
  EXPECT_EQ(store_->Get("Cash"), StoredValue(std::int32_t{3}));
  EXPECT_EQ(store_->Get("Senstivity"), StoredValue(3.0f)) << "the pending write landed too";
}

TEST(ProgressStoreInMemoryTest, KeepsValuesWithoutAFile) {
  auto store = ProgressStore::OpenInMemory();
  EXPECT_TRUE(store->IsInMemory());
  EXPECT_TRUE(store->SetFloat("Senstivity", 20.0f));
  EXPECT_EQ(store->Get("Senstivity"), StoredValue(20.0f));
}

}  // namespace
}  // namespace engine
