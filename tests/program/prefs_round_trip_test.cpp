/*
 * Checks that the `salvo prefs` command and the game agree on one store of saved values. Tests
 * alternate shell commands with short headless runs on the same temporary folder, each process
 * ending before the next starts, so a value can pass between them only through what was saved. The
 * exit status tells outcomes apart: 0 for success, 1 for a key that is not there, 2 for a refused
 * command.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "program/salvo_process.h"
#include "support/temp_dir.h"

namespace {
using nlohmann::json;
using program_tests::Outcome;
using program_tests::RunSalvo;

// `salvo prefs` and game runs sharing one data folder.
class PrefsRoundTrip : public ::testing::Test {
 protected:
  // Puts the command and folder in front, so {"get", "Gold"} runs as prefs --data-dir <folder> get
  // Gold. The arguments are taken by value, so the caller's list stays unchanged.
  Outcome Prefs(std::vector<std::string> args) {
    args.insert(args.begin(), {"prefs", "--data-dir", data_.path().string()});
    return RunSalvo(args);
  }
  // The progress store's fields as the game sees them after the given script.
  json GameReads(const std::string& script_before = "") {
    // The text passed in must end with a newline, or its last action would share a line with the
    // inspection. The inspection falls on frame 30, inside the 40 frames run below.
    program_tests::WriteFile(
        data_.path() / "input.jsonl",
        script_before +
            "{\"at\": 0.5, \"inspect\": {\"component\": \"DataManager\", \"fields\": "
            "[\"Gold\", \"Cash\", \"Senstivity\"]}}\n");
    const auto run = RunSalvo(program_tests::TracedRun(
        data_.path(), {"--frames", "40", "--input", (data_.path() / "input.jsonl").string()}));
    EXPECT_EQ(run.status, 0) << run.err;
    const auto inspections = run.Trace("inspect");
    // Anything but exactly one inspection gives null, which fails the caller's comparison; the
    // text passed in must therefore not inspect anything itself.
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
  // Run only for its write, so the returned fields are ignored.
  GameReads(
      "{\"at\": 0.2, \"invoke\": {\"component\": \"DataManager\", \"op\": \"SetCash\", \"arg\": "
      "-77}}\n");
  const Outcome list = Prefs({"list"});
  EXPECT_EQ(list.status, 0);
  // Searched for, not compared whole, so other keys the game may save do not matter.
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

// Each row of list is one line, and its key word is what get and delete take.
TEST_F(PrefsRoundTrip, AwkwardKeysAreListedOnOneLineAndReadBack) {
  // The key's raw bytes, and the word that list prints for it.
  struct Key {
    std::string key;
    std::string listed;
  };
  std::vector<Key> keys = {
      {"Guns0", "Guns0"},
      {"two\nlines", R"("two\nlines")"},
      {"two words", R"("two words")"},
      {"", R"("")"},
      {R"(say"hi")", R"("say\"hi\"")"},
      {R"(C:\x)", R"("C:\\x")"},
      {"Caf\xc3\xa9", R"("Caf\xc3\xa9")"},
      {"--data-dir", "--data-dir"},
  };
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The "--" ends the options, without which the key "--data-dir" would be read as one. None of
    // these raw keys starts with a quote, so they are taken literally, and the index stored as the
    // value shows later which key was read.
    const Outcome set = Prefs({"set", "--", keys[i].key, "int", std::to_string(i)});
    EXPECT_EQ(set.status, 0) << keys[i].listed << ": " << set.err;
  }

  // Rows are expected in order of the raw keys, not of their printed form. The newline in key 1
  // sorts before the space in key 2, but printed as a backslash it would sort after it.
  std::vector<std::size_t> byKey(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) byKey[i] = i;
  std::sort(byKey.begin(), byKey.end(), [&](auto a, auto b) { return keys[a].key < keys[b].key; });
  std::string expected;
  for (const std::size_t i : byKey) expected += keys[i].listed + " int " + std::to_string(i) + "\n";
  EXPECT_EQ(Prefs({"list"}).out, expected);

  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i].listed);
    const Outcome get = Prefs({"get", "--", keys[i].listed});
    EXPECT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(get.out, std::to_string(i) + "\n");
    // Deleting by the printed word must hit the same key, which the empty list at the end
    // confirms.
    EXPECT_EQ(Prefs({"delete", "--", keys[i].listed}).status, 0);
  }
  EXPECT_EQ(Prefs({"list"}).out, "");
}

TEST_F(PrefsRoundTrip, AQuotedKeyIsTheKeyTheGameReads) {
  // The raw string passes the escape through untouched; \x6f is the letter o, so the program
  // stores Gold.
  ASSERT_EQ(Prefs({"set", R"("G\x6fld")", "int", "12"}).status, 0);
  EXPECT_EQ(GameReads()["Gold"], 12);
}

TEST_F(PrefsRoundTrip, TooSmallFloatsAndBadEscapesAreRefused) {
  // The smallest float above zero is about 1.4e-45, so 1e-46 would round to 0.
  const Outcome tiny = Prefs({"set", "Senstivity", "float", "1e-46"});
  EXPECT_EQ(tiny.status, 2);
  EXPECT_NE(tiny.err.find("\"1e-46\" is too small for a float: it would be stored as 0"),
            std::string::npos)
      << tiny.err;
  const Outcome escape = Prefs({"get", R"("Gold\q")"});
  // A bad escape gives 2 even for get, unlike the 1 for a key that is merely absent.
  EXPECT_EQ(escape.status, 2);
  EXPECT_NE(escape.err.find("has a bad escape"), std::string::npos) << escape.err;
  EXPECT_EQ(Prefs({"list"}).out, "") << "nothing was written";
}

TEST_F(PrefsRoundTrip, BadUsageIsRefused) {
  // In turn: an unknown command, a value that is no integer, an unknown type, and a get without a
  // key.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"fly"}, {"set", "Gold", "int", "lots"}, {"set", "Gold", "double", "1"}, {"get"}}) {
    const Outcome run = Prefs(args);
    EXPECT_EQ(run.status, 2) << args.front();
    EXPECT_NE(run.err.find("usage: salvo prefs"), std::string::npos) << run.err;
  }
  EXPECT_EQ(Prefs({"list"}).out, "") << "nothing was written";
}
}  // namespace
