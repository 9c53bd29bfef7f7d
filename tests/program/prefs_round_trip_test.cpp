#include <gtest/gtest.h>

#include "program/salvo_process.h"
#include "support/temp_dir.h"

namespace {
using nlohmann::json;
using program_tests::Outcome;
using program_tests::RunSalvo;

// `salvo prefs` and game runs sharing one data folder.
class PrefsRoundTrip : public ::testing::Test {
 protected:
  Outcome Prefs(std::vector<std::string> args) {
    args.insert(args.begin(), "prefs");
    args.insert(args.end(), {"--data-dir", data_.path().string()});
    return RunSalvo(args);
  }
  // The progress store's fields as the game sees them after the given script.
  json GameReads(const std::string& script_before = "") {
    program_tests::WriteFile(
        data_.path() / "input.jsonl",
        script_before +
            "{\"at\": 0.5, \"inspect\": {\"component\": \"DataManager\", \"fields\": "
            "[\"Gold\", \"Cash\", \"Senstivity\"]}}\n");
    const auto run = RunSalvo(program_tests::TracedRun(
        data_.path(), {"--frames", "40", "--input", (data_.path() / "input.jsonl").string()}));
    EXPECT_EQ(run.status, 0) << run.err;
    const auto inspections = run.Trace("inspect");
    return inspections.size() == 1 ? inspections[0]["values"] : json();
  }

  testing_support::TempDir data_;
};

TEST_F(PrefsRoundTrip, WhatTheShellSetsTheGameReads) {
  EXPECT_EQ(Prefs({"set", "Gold", "int", "4321"}).status, 0);
  EXPECT_EQ(Prefs({"set", "Senstivity", "float", "12.5"}).status, 0);
  const Outcome get = Prefs({"get", "Gold"});
  EXPECT_EQ(get.status, 0);
  EXPECT_EQ(get.out, "4321\n");
  EXPECT_EQ(GameReads(), json({{"Gold", 4321}, {"Cash", 0}, {"Senstivity", 12.5}}));
}

TEST_F(PrefsRoundTrip, WhatTheGameWritesTheShellLists) {
  GameReads(
      "{\"at\": 0.2, \"invoke\": {\"component\": \"DataManager\", \"op\": \"SetCash\", \"arg\": "
      "-77}}\n");
  const Outcome list = Prefs({"list"});
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.out.find("Cash int -77\n"), std::string::npos) << list.out;
  const Outcome get = Prefs({"get", "Cash"});
  EXPECT_EQ(get.status, 0);
  EXPECT_EQ(get.out, "-77\n");
}

TEST_F(PrefsRoundTrip, ADeletedKeyIsAbsentAndTheGameReadsItsDefault) {
  ASSERT_EQ(Prefs({"set", "Gold", "int", "9"}).status, 0);
  EXPECT_EQ(Prefs({"delete", "Gold"}).status, 0);
  const Outcome get = Prefs({"get", "Gold"});
  EXPECT_EQ(get.status, 1);
  EXPECT_EQ(get.out, "");
  EXPECT_NE(get.err.find("Gold"), std::string::npos);
  EXPECT_EQ(GameReads()["Gold"], 0);
}

TEST_F(PrefsRoundTrip, BadUsageIsRefused) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"fly"}, {"set", "Gold", "int", "lots"}, {"set", "Gold", "double", "1"}, {"get"}}) {
    const Outcome run = Prefs(args);
    EXPECT_EQ(run.status, 2) << args.front();
    EXPECT_NE(run.err.find("usage: salvo prefs"), std::string::npos) << run.err;
  }
  EXPECT_EQ(Prefs({"list"}).out, "") << "nothing was written";
}
}  // namespace
