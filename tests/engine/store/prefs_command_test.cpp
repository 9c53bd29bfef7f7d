#include "engine/store/prefs_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/store/progress_store.h"
#include "store_test_support.h"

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
