#include "engine/store/prefs_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/store/progress_store.h"
#include "store_test_support.h"
#include "support/case_names.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::testing::LogCapture;
using engine::testing::TempDir;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class PrefsCommandTest : public ::testing::Test {
 protected:
  Outcome Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunPrefsCommand(args, dataDir_, out, err);
    return {status, out.str(), err.str()};
  }

  TempDir dir_;
  fs::path dataDir_ = dir_.path() / "salvo";
};

TEST_F(PrefsCommandTest, SetThenListAndGet) {
  EXPECT_EQ(Run({"set", "Senstivity", "float", "20"}).status, 0);
  EXPECT_EQ(Run({"set", "Cash", "int", "500"}).status, 0);
  EXPECT_EQ(Run({"set", "Debt", "int", "-2147483648"}).status, 0);
  EXPECT_EQ(Run({"set", "Look", "float", "0.1"}).status, 0);

  const Outcome list = Run({"list"});
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out,
            "Cash int 500\n"
            "Debt int -2147483648\n"
            "Look float 0.100000001\n"
            "Senstivity float 20\n");
  EXPECT_EQ(list.err, "");

  const Outcome get = Run({"get", "Look"});
  EXPECT_EQ(get.status, 0);
  EXPECT_EQ(get.out, "0.100000001\n");
  EXPECT_EQ(std::stof(get.out), 0.1f) << "printed floats read back to the same value";
}

TEST_F(PrefsCommandTest, SeesWhatTheGameWrote) {
  ProgressStore::Open(dataDir_)->SetFloat("MaxSenstivity", 1.0f / 3.0f);
  const Outcome get = Run({"get", "MaxSenstivity"});
  EXPECT_EQ(get.status, 0);
  EXPECT_EQ(std::stof(get.out), 1.0f / 3.0f);
}

TEST_F(PrefsCommandTest, SetReplacesTheTypeAndDeleteRemoves) {
  Run({"set", "Gold", "float", "1.5"});
  Run({"set", "Gold", "int", "7"});
  EXPECT_EQ(Run({"list"}).out, "Gold int 7\n");

  const Outcome deleted = Run({"delete", "Gold"});
  EXPECT_EQ(deleted.status, 0);
  EXPECT_EQ(Run({"list"}).out, "");
}

TEST_F(PrefsCommandTest, AbsentKeysFailWithStatusOne) {
  for (const char* command : {"get", "delete"}) {
    SCOPED_TRACE(command);
    const Outcome outcome = Run({command, "Nothing"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("\"Nothing\""), std::string::npos) << outcome.err;
  }
}

TEST_F(PrefsCommandTest, BadUsageShowsUsageWithStatusTwoAndTouchesNothing) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"frobnicate"},
      {"list", "extra"},
      {"get"},
      {"delete", "a", "b"},
      {"set", "Cash", "int"},
      {"set", "Cash", "int", "2147483648"},
      {"set", "Cash", "int", "-2147483649"},
      {"set", "Cash", "int", "12abc"},
      {"set", "Cash", "int", "1.5"},
      {"set", "Cash", "int", ""},
      {"set", "Look", "float", "nan"},
      {"set", "Look", "float", "inf"},
      {"set", "Look", "float", "1e39"},
      {"set", "Look", "float", "2.5x"},
      {"set", "Look", "double", "2.5"},
  };
  for (const auto& args : bad) {
    std::string joined;
    for (const auto& word : args) joined += "[" + word + "]";
    SCOPED_TRACE(joined);
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("usage: salvo prefs"), std::string::npos) << outcome.err;
  }
  EXPECT_FALSE(fs::exists(dataDir_));
}

struct AwkwardKey {
  std::string name;
  std::string key;
  std::string listed;  // how `list` prints it
};
void PrintTo(const AwkwardKey& c, std::ostream* out) { *out << c.listed; }

class PrefsAwkwardKeyTest : public PrefsCommandTest,
                            public ::testing::WithParamInterface<AwkwardKey> {};

// What list prints is what get, set and delete take, and names the stored key.
TEST_P(PrefsAwkwardKeyTest, ListedKeyIsOneLineAndReadsBack) {
  const AwkwardKey& c = GetParam();
  ASSERT_EQ(Run({"set", "--", c.listed, "int", "7"}).status, 0);
  EXPECT_EQ(ProgressStore::Open(dataDir_)->Get(c.key), StoredValue(std::int32_t{7}));

  const Outcome list = Run({"list"});
  EXPECT_EQ(list.out, c.listed + " int 7\n");
  const Outcome get = Run({"get", "--", c.listed});
  EXPECT_EQ(get.status, 0) << get.err;
  EXPECT_EQ(get.out, "7\n");
  EXPECT_EQ(Run({"delete", "--", c.listed}).status, 0);
  EXPECT_EQ(Run({"list"}).out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PrefsAwkwardKeyTest,
    ::testing::Values(AwkwardKey{"Plain", "Guns0", "Guns0"},
                      AwkwardKey{"Newline", "two\nlines", R"("two\nlines")"},
                      AwkwardKey{"Tab", "a\tb", R"("a\tb")"},
                      AwkwardKey{"Space", "two words", R"("two words")"},
                      AwkwardKey{"Empty", "", R"("")"},
                      AwkwardKey{"Quote", R"(say"hi")", R"("say\"hi\"")"},
                      AwkwardKey{"LeadingQuote", R"("x)", R"("\"x")"},
                      AwkwardKey{"Backslash", R"(C:\x)", R"("C:\\x")"},
                      AwkwardKey{"NonAscii", "Caf\xc3\xa9", R"("Caf\xc3\xa9")"},
                      AwkwardKey{"ControlAndNul", std::string("a\0\r\x7f", 4), R"("a\x00\x0d\x7f")"},
                      AwkwardKey{"LooksLikeAnOption", "--data-dir", "--data-dir"},
                      AwkwardKey{"DoubleDash", "--", "--"}),
    testing_support::ByName());

// A word that does not open with a quote is the key as it is.
TEST_F(PrefsCommandTest, UnquotedWordsAreTakenAsTheyAre) {
  ASSERT_EQ(Run({"set", "two words", "int", "1"}).status, 0);
  ASSERT_EQ(Run({"set", R"(a\n")", "int", "2"}).status, 0);
  EXPECT_EQ(Run({"list"}).out, R"("a\\n\"" int 2)" "\n" R"("two words" int 1)" "\n");
}

TEST_F(PrefsCommandTest, MalformedQuotedKeysAreBadUsage) {
  for (const char* word : {R"(")", R"("open)", R"("a\qb")", R"("\x4")", R"("\xzz")", R"("\")",
                           R"("a"b")", R"("trailing\")"}) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"get", word}, {"delete", word}, {"set", word, "int", "1"}}) {
      SCOPED_TRACE(args[0] + " " + word);
      const Outcome outcome = Run(args);
      EXPECT_EQ(outcome.status, 2);
      EXPECT_NE(outcome.err.find("salvo prefs: quoted key"), std::string::npos) << outcome.err;
      EXPECT_NE(outcome.err.find("usage: salvo prefs"), std::string::npos) << outcome.err;
    }
  }
  EXPECT_FALSE(fs::exists(dataDir_));
}

TEST_F(PrefsCommandTest, DataDirOptionGoesAnywhereBeforeDoubleDash) {
  const fs::path other = dir_.path() / "other";
  EXPECT_EQ(Run({"--data-dir", other.string(), "set", "--", "--data-dir", "int", "3"}).status, 0);
  EXPECT_EQ(Run({"set", "Gold", "--data-dir", other.string(), "int", "4"}).status, 0);
  EXPECT_EQ(Run({"set", "Cash", "int", "5", "--data-dir", "unused", "--data-dir", other.string()})
                .status,
            0)
      << "the last one wins";
  EXPECT_EQ(Run({"list", "--data-dir", other.string()}).out,
            "--data-dir int 3\nCash int 5\nGold int 4\n");
  EXPECT_FALSE(fs::exists(dataDir_));
  EXPECT_FALSE(fs::exists("unused"));

  const Outcome afterDashes = Run({"set", "--", "Gold", "int", "1", "--data-dir", other.string()});
  EXPECT_EQ(afterDashes.status, 2) << "after --, --data-dir is a word of the command";
  const Outcome missing = Run({"list", "--data-dir"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("--data-dir needs a folder"), std::string::npos) << missing.err;
}

// Nonzero numbers nearest to 0 are refused for what they are; the smallest
// that a float can hold is stored as it.
TEST_F(PrefsCommandTest, FloatUnderflowIsNamedAndSubnormalsAreStored) {
  for (const char* tiny : {"1e-46", "-1e-46", "0.0000000000000000000000000000000000000000000000001"}) {
    SCOPED_TRACE(tiny);
    const Outcome outcome = Run({"set", "Look", "float", tiny});
    EXPECT_EQ(outcome.status, 2);
    const std::string message =
        std::string("\"") + tiny + "\" is too small for a float: it would be stored as 0";
    EXPECT_NE(outcome.err.find(message), std::string::npos) << outcome.err;
  }
  EXPECT_NE(Run({"set", "Look", "float", "1e39"}).err.find("is not a finite number"), std::string::npos);

  ASSERT_EQ(Run({"set", "Look", "float", "1e-45"}).status, 0);
  EXPECT_EQ(Run({"get", "Look"}).out, "1.40129846e-45\n") << "the smallest float above 0";
  ASSERT_EQ(Run({"set", "Look", "float", "0e-99"}).status, 0);
  EXPECT_EQ(Run({"get", "Look"}).out, "0\n");
}

TEST_F(PrefsCommandTest, UnusableStoreFailsWithStatusOne) {
  std::ofstream(dir_.path() / "plain-file") << "x";
  dataDir_ = dir_.path() / "plain-file" / "salvo";
  LogCapture log;
  const Outcome outcome = Run({"set", "Cash", "int", "1"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find(dataDir_.string()), std::string::npos) << outcome.err;
}

}  // namespace
}  // namespace engine
