// Opening a store whose file or directory is not usable.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/store/progress_store.h"
#include "store_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::testing::LogCapture;
using engine::testing::TempDir;

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before a store opens it. Earlier contents are truncated.
  std::ofstream(file, std::ios::binary) << bytes;
}

// Uses a bare SQLite connection instead of ProgressStore, so a case can build a valid database
// with a schema the store does not expect.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A store with enough keys to span many pages, closed so it is one file.
void WriteLargeStore(const fs::path& dir) {
  auto store = ProgressStore::Open(dir);
  for (int i = 0; i < 2000; ++i) store->SetInt("Material" + std::to_string(i) + "padding-key", i);
}

// One way to spoil the store's file. make runs on a fresh directory before the store opens there.
struct UnreadableCase {
  const char* name;
  void (*make)(const TempDir& dir);
};

const UnreadableCase kUnreadableCases[] = {
    {"GarbageBytes",
     [](const TempDir& dir) {
       std::string garbage;
       // 600 copies of 15 characters give 9000 bytes, well past SQLite's 100-byte header, so the
       // content is at fault and not the length.
       for (int i = 0; i < 600; ++i) garbage += "not a database ";
       WriteBytes(dir.file(), garbage);
     }},
    {"TruncatedToHalf",
     [](const TempDir& dir) {
       WriteLargeStore(dir.path());
       fs::resize_file(dir.file(), fs::file_size(dir.file()) / 2);
     }},
    {"TruncatedInsideTheHeader",
     [](const TempDir& dir) {
       WriteLargeStore(dir.path());
       fs::resize_file(dir.file(), 60);
     }},
    {"CorruptPages",
     [](const TempDir& dir) {
       WriteLargeStore(dir.path());
       std::string bytes = ReadBytes(dir.file());
       // With 4096-byte pages this starts 8 bytes into the second page, at 4104, then 4201 and so
       // on. The first page, with the file header, stays whole, so the damage shows only when
       // later pages are read.
       for (std::size_t i = 4096 + 8; i < bytes.size(); i += 97) bytes[i] = '\x5a';
       WriteBytes(dir.file(), bytes);
     }},
    {"TableWithOtherColumns",
     [](const TempDir& dir) { RunSql(dir.file(), "CREATE TABLE prefs (name TEXT, amount INT)"); }},
    {"IndexNamedLikeTheTable",
     [](const TempDir& dir) {
       // Tables and indexes share one set of names in SQLite, so no table called prefs can be
       // created while this index exists.
       RunSql(dir.file(), "CREATE TABLE other (x); CREATE INDEX prefs ON other (x)");
     }},
    {"GarbageWithCompanions",
     [](const TempDir& dir) {
       WriteBytes(dir.file(), std::string(8192, '\x7f'));
       // SQLite finds these companions by the database's name plus a suffix, so ones left behind
       // would sit beside the new file as if they were its own.
       WriteBytes(dir.path() / "progress.sqlite-wal", "stale wal");
       WriteBytes(dir.path() / "progress.sqlite-shm", "stale shm");
     }},
};

class UnreadableFileTest : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsMovedAsideAndAnEmptyStoreStarts) {
  TempDir dir;
  GetParam().make(dir);
  // Read before Open, which puts a new database at the same path.
  const std::string original = ReadBytes(dir.file());
  // Noted before Open too, because a -wal file seen later could belong to the new store.
  const bool hadWal = fs::exists(dir.path() / "progress.sqlite-wal");

  LogCapture log;
  auto store = ProgressStore::Open(dir.path());
  ASSERT_FALSE(store->IsInMemory());
  EXPECT_TRUE(store->List().empty());

  const auto moved = dir.NamesStartingWith("progress.sqlite.unreadable-");
  // Moved companions carry the main file's new name plus -wal or -shm, so the prefix finds them as
  // well and they have to be filtered out.
  const auto movedMain = std::find_if(moved.begin(), moved.end(), [](const std::string& name) {
    return name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos;
  });
  ASSERT_NE(movedMain, moved.end());
  const fs::path movedPath = dir.path() / *movedMain;
  EXPECT_TRUE(ReadBytes(movedPath) == original) << "the player's file is kept as it was";
  if (hadWal) {
    EXPECT_EQ(ReadBytes(movedPath.string() + "-wal"), "stale wal");
    // The shared-memory index is rebuilt by any reader; it only has to go along.
    EXPECT_TRUE(fs::exists(movedPath.string() + "-shm"));
  }

  const auto errors = log.errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].find('\n'), std::string::npos) << errors[0];
  // The trailing space matters: the moved path begins with this same path, so without it the new
  // name alone would satisfy the check.
  EXPECT_NE(errors[0].find(dir.file().string() + " "), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(movedPath.string()), std::string::npos) << errors[0];

  // The new file is a healthy store from now on.
  EXPECT_TRUE(store->SetInt("Cash", 500));
  // Closes the file before it is opened again; the log is then cleared so that only the second
  // Open's lines count.
  store.reset();
  log.Clear();
  store = ProgressStore::Open(dir.path());
  EXPECT_TRUE(log.errors().empty());
  EXPECT_EQ(store->Get("Cash"), StoredValue(std::int32_t{500}));
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, UnreadableFileTest, ::testing::ValuesIn(kUnreadableCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(UnreadableFileNamesTest, EarlierMovedFilesAreNeverOverwritten) {
  TempDir dir;
  for (const char* garbage : {"first garbage", "second garbage", "third garbage"}) {
    WriteBytes(dir.file(), std::string(garbage) + std::string(4096, '!'));
    LogCapture log;
    // The returned store is destroyed at once, so its file is closed before the next round writes
    // garbage over it.
    ProgressStore::Open(dir.path());
  }
  const auto moved = dir.NamesStartingWith("progress.sqlite.unreadable-");
  ASSERT_EQ(moved.size(), 3u);
  std::set<std::string> contents;
  // Six characters are enough to tell the three files apart, and a set makes the order of the
  // moved names irrelevant.
  for (const auto& name : moved) contents.insert(ReadBytes(dir.path() / name).substr(0, 6));
  EXPECT_EQ(contents, (std::set<std::string>{"first ", "second", "third "}));
}

TEST(StoreLocationTest, MissingDirectoriesAreCreated) {
  TempDir dir;
  const fs::path nested = dir.path() / "a" / "b" / "salvo";
  LogCapture log;
  auto store = ProgressStore::Open(nested);
  EXPECT_FALSE(store->IsInMemory());
  EXPECT_EQ(store->File(), nested / "progress.sqlite");
  EXPECT_TRUE(fs::exists(store->File()));
  EXPECT_TRUE(log.errors().empty());
}

// Expects Open to give a working store even when no file can be used, with one log line that names
// the directory. The count is taken again after a write and a read.
void ExpectInMemoryFallback(const fs::path& dataDir) {
  LogCapture log;
  auto store = ProgressStore::Open(dataDir);
  EXPECT_TRUE(store->IsInMemory());
  const auto errors = log.errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(dataDir.string()), std::string::npos) << errors[0];
  EXPECT_TRUE(store->SetInt("Cash", 500));
  EXPECT_EQ(store->Get("Cash"), StoredValue(std::int32_t{500}));
  EXPECT_EQ(log.errors().size(), 1u) << "the fallback itself works quietly";
}

TEST(StoreLocationTest, DirectoryThatCannotBeCreatedGivesAnInMemoryStore) {
  TempDir dir;
  // A regular file stands where a parent directory is needed, so creating salvo below it fails for
  // root as well.
  WriteBytes(dir.path() / "plain-file", "x");
  ExpectInMemoryFallback(dir.path() / "plain-file" / "salvo");
}

// fill runs while the directory is still writable; the mode changes afterwards.
struct LockedCase {
  const char* name;
  void (*fill)(const fs::path& dir);
};

const LockedCase kLockedCases[] = {
    {"Empty", [](const fs::path&) {}},
    {"HoldingGarbage",
     [](const fs::path& dir) { WriteBytes(dir / "progress.sqlite", std::string(4096, '?')); }},
};

class LockedDirectoryTest : public ::testing::TestWithParam<LockedCase> {};

TEST_P(LockedDirectoryTest, GivesAnInMemoryStore) {
  TempDir dir;
  const fs::path locked = dir.path() / "locked";
  fs::create_directory(locked);
  GetParam().fill(locked);
  ASSERT_EQ(chmod(locked.c_str(), 0500), 0);
  if (std::ofstream(locked / "probe")) {
    GTEST_SKIP() << "this user writes into a 0500 directory anyway (root)";
  }
  // Renaming needs write permission on the directory, so in the HoldingGarbage case the bad file
  // cannot be moved aside and memory is what remains.
  ExpectInMemoryFallback(locked);
}

INSTANTIATE_TEST_SUITE_P(Directories, LockedDirectoryTest, ::testing::ValuesIn(kLockedCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(LockedDirectoryHoldingAStoreTest, OpensTheStoreReadOnly) {
  TempDir dir;
  const fs::path locked = dir.path() / "locked";
  fs::create_directory(locked);
  // The temporary store closes its file at the end of this statement, before the directory is
  // locked.
  ProgressStore::Open(locked)->SetInt("Cash", 1);
  ASSERT_EQ(chmod(locked.c_str(), 0500), 0);
  if (std::ofstream(locked / "probe")) {
    GTEST_SKIP() << "this user writes into a 0500 directory anyway (root)";
  }
  LogCapture log;
  auto store = ProgressStore::Open(locked);
  // The file keeps the mode it had. What the directory now denies is creating files beside it,
  // such as the journal SQLite needs for a write.
  EXPECT_TRUE(store->IsReadOnly());
  EXPECT_EQ(store->Get("Cash"), StoredValue(std::int32_t{1}));
  EXPECT_EQ(log.errors().size(), 1u);
  chmod(locked.c_str(), 0700);
}

// Makes files immutable (chattr +i), which binds root too, until destroyed.
class Immutable {
 public:
  // Stops at the first path that refuses the flag. set_ counts those that took it, so Lift undoes
  // exactly these and held() is true only when none refused.
  explicit Immutable(std::vector<fs::path> paths) : paths_(std::move(paths)) {
    for (const fs::path& path : paths_) {
      if (!SetFlag(path, true)) return;
      ++set_;
    }
  }
  ~Immutable() { Lift(); }
  bool held() const { return set_ == paths_.size(); }
  // Counts set_ down to 0, so the destructor's call does nothing after an explicit one.
  void Lift() {
    for (; set_ > 0; --set_) SetFlag(paths_[set_ - 1], false);
  }

 private:
  static bool SetFlag(const fs::path& path, bool on) {
    // Directories cannot be opened for writing, and neither can a file that is already immutable,
    // so a read-only descriptor serves both setting and clearing.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // Changes one bit of the flags just read, which keeps the path's other attributes. If reading
    // failed, flags is still 0 and the write below is skipped.
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
  }

  std::vector<fs::path> paths_;
  std::size_t set_ = 0;
};

TEST(ReadOnlyStoreTest, SavedProgressIsReadAndChangesLandOnceTheFolderIsWritable) {
  TempDir dir;
  {
    auto store = ProgressStore::Open(dir.path());
    store->SetInt("Gold", 5);
    store->SetInt("Cash", 1);
  }
  // Declared after dir, so the flags are lifted before the directory object is destroyed, also on
  // an early return.
  Immutable locked({dir.file(), dir.path()});
  if (!locked.held()) GTEST_SKIP() << "files cannot be made immutable here";

  double now = 0.0;
  LogCapture log;
  auto store = ProgressStore::Open(dir.path());
  // The store takes its time from this variable, so the test moves the clock by assigning to it.
  store->SetClock([&now] { return now; });
  ASSERT_FALSE(store->IsInMemory());
  EXPECT_TRUE(store->IsReadOnly());
  EXPECT_EQ(store->Get("Gold"), StoredValue(std::int32_t{5}));
  EXPECT_FALSE(store->SetInt("Gold", 7));
  EXPECT_FALSE(store->Delete("Cash"));
  EXPECT_FALSE(store->Get("Cash").has_value());
  EXPECT_EQ(store->Get("Gold"), StoredValue(std::int32_t{7}));
  now = 1.0;
  // The files are still immutable, so nothing can land here, whether or not a retry is due.
  EXPECT_FALSE(store->RetryPendingIfDue());
  const auto errors = log.errors();
  ASSERT_EQ(errors.size(), 1u) << "said once, at the start";
  EXPECT_NE(errors[0].find(dir.file().string()), std::string::npos) << errors[0];
  // A file that cannot be written is still readable, so it must stay where it is.
  EXPECT_TRUE(dir.NamesStartingWith("progress.sqlite.unreadable-").empty());

  locked.Lift();
  now = 2.0;
  // This one retry saves both the new Gold and the delete of Cash, and it ends the read-only
  // state.
  EXPECT_TRUE(store->RetryPendingIfDue());
  EXPECT_FALSE(store->IsReadOnly());
  store.reset();
  store = ProgressStore::Open(dir.path());
  EXPECT_EQ(store->Get("Gold"), StoredValue(std::int32_t{7}));
  EXPECT_FALSE(store->Get("Cash").has_value());
}

}  // namespace
}  // namespace engine
