/*
 * Drives the whole program with a script of JSON lines and judges it by its exit status, its trace
 * lines and its error text. A test hands script text to the fixture, which saves it in a fresh
 * data folder and runs the game on it; the test then picks trace lines by event name. Two kinds of
 * bad input are kept apart: a well-formed line that names something absent is skipped and the run
 * goes on, while a malformed script refuses the run with status 2.
 */
#include <gtest/gtest.h>

#include "program/salvo_process.h"
#include "support/temp_dir.h"

namespace {
using nlohmann::json;
using program_tests::Outcome;
using program_tests::RunSalvo;
using testing_support::TempDir;

// A headless traced run driven by the given script lines.
class ScriptedRun : public ::testing::Test {
 protected:
  // The run lasts 3 s, so an action has to be timed before that to happen at all. A second call in
  // one test overwrites the script but keeps the data folder.
  Outcome Run(const std::string& script) {
    program_tests::WriteFile(script_file(), script);
    std::vector<std::string> more = {"--seconds", "3"};
    more.insert(more.end(), {"--input", script_file().string()});
    return RunSalvo(program_tests::TracedRun(data_.path(), more));
  }
  std::filesystem::path script_file() const { return data_.path() / "input.jsonl"; }

  // Holds both the script and the game's saved data. GoogleTest builds a new fixture for each
  // test, so no stored value carries over from one test to another.
  TempDir data_;
};

TEST_F(ScriptedRun, InvokesOperationsWithAndWithoutAnObject) {
  const auto run = Run(
      R"({"at": 0.5, "invoke": {"object": "ProgressStore", "component": "DataManager", "op": "SetGold", "arg": 250}}
{"at": 0.5, "invoke": {"component": "DataManager", "op": "SetSenstivity", "arg": 12.5}}
{"at": 0.6, "invoke": {"component": "DataManager", "op": "GetGold"}}
)");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto invokes = run.Trace("invoke");
  ASSERT_EQ(invokes.size(), 3u) << run.out;
  // The second and third script lines name no object, yet the trace must still say which object
  // the component was found on.
  for (const json& line : invokes) {
    EXPECT_EQ(line["component"], "DataManager");
    EXPECT_EQ(line["object"], "ProgressStore");
  }
  EXPECT_EQ(invokes[0]["op"], "SetGold");
  // 0.5 s at 60 headless frames a second is frame 30.
  EXPECT_EQ(invokes[0]["frame"], 30);
  EXPECT_FALSE(invokes[0].contains("result"));
  EXPECT_EQ(invokes[2]["op"], "GetGold");
  EXPECT_EQ(invokes[2]["result"], 250);

  const auto writes = run.Trace("store");
  // Gives the first write of a key, or a null value if there was none; indexing that null yields
  // null, so the checks below fail without crashing.
  auto written = [&](const std::string& key) {
    for (const json& w : writes)
      if (w["key"] == key) return w;
    return json();
  };
  EXPECT_EQ(written("Gold")["value"], 250);
  EXPECT_EQ(written("Gold")["type"], "int");
  EXPECT_EQ(written("Gold")["landed"], true);
  // 12.5 has an exact binary form, so it survives storage as a float and can be compared for
  // equality.
  EXPECT_EQ(written("Senstivity")["value"], 12.5);
  EXPECT_EQ(written("Senstivity")["type"], "float");
}

TEST_F(ScriptedRun, InspectsFieldsOfAnInstanceAndClassWideFields) {
  const auto run = Run(
      R"({"at": 0.5, "invoke": {"component": "DataManager", "op": "SetCash", "arg": 70}}
{"at": 0.6, "inspect": {"component": "DataManager", "fields": ["Cash", "Senstivity", "MaxLevels", "instance"]}}
)");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto inspections = run.Trace("inspect");
  ASSERT_EQ(inspections.size(), 1u) << run.out;
  EXPECT_EQ(inspections[0]["component"], "DataManager");
  EXPECT_EQ(inspections[0]["object"], "ProgressStore");
  // The whole object is compared, so an extra or absent field fails too. Cash shows the write made
  // 0.1 s earlier, Senstivity was never set and shows its default, and a reference to an object
  // reads as that object's name.
  EXPECT_EQ(
      inspections[0]["values"],
      json({{"Cash", 70}, {"Senstivity", 20.0}, {"MaxLevels", 10}, {"instance", "ProgressStore"}}));
}

TEST_F(ScriptedRun, ClassWideFieldsNeedNoObject) {
  // The splash holds no sound manager; the main menu does.
  const auto run = Run(
      R"({"at": 0.5, "inspect": {"component": "SoundManager", "fields": ["instance"]}}
{"at": 2.5, "inspect": {"component": "SoundManager", "fields": ["instance"]}}
)");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto inspections = run.Trace("inspect");
  ASSERT_EQ(inspections.size(), 2u) << run.out;
  // With no object to name, the inspection is still traced, with nulls, and not reported as
  // skipped.
  EXPECT_TRUE(inspections[0]["object"].is_null());
  EXPECT_TRUE(inspections[0]["values"]["instance"].is_null());
  EXPECT_EQ(inspections[1]["object"], "SoundManager");
  EXPECT_EQ(inspections[1]["values"]["instance"], "SoundManager");
}

TEST_F(ScriptedRun, ALineNamingNothingIsReportedAndSkipped) {
  const auto run = Run(
      R"({"at": 0.5, "invoke": {"object": "Nowhere", "component": "DataManager", "op": "GetGold"}}
{"at": 0.5, "invoke": {"component": "NoSuchComponent", "op": "GetGold"}}
{"at": 0.5, "invoke": {"component": "DataManager", "op": "Fly"}}
{"at": 0.5, "invoke": {"component": "DataManager", "op": "SetGold"}}
{"at": 0.5, "invoke": {"component": "DataManager", "op": "SetGold", "arg": "lots"}}
{"at": 0.5, "inspect": {"component": "DataManager", "fields": ["Wings"]}}
{"at": 0.5, "inspect": {"component": "SoundManager", "fields": ["MusicFx"]}}
{"at": 0.5, "invoke": {"object": "ProgressStore", "component": "SoundManager", "op": "GameMusic"}}
{"at": 1, "invoke": {"component": "DataManager", "op": "GetGold"}}
)");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto skipped = run.Trace("input");
  // Must stop the test on a mismatch, because the loop below indexes the eight reasons by
  // position.
  ASSERT_EQ(skipped.size(), 8u) << run.out;
  // In script order, one fragment per bad line: the fourth has no argument for SetGold, the fifth
  // has one of the wrong type, and the last names an object that exists but lacks the component.
  const char* why[] = {"'Nowhere'", "'NoSuchComponent'", "'Fly'",     "argument",
                       "\"lots\"",  "'Wings'",           "'MusicFx'", "SoundManager"};
  for (std::size_t i = 0; i < skipped.size(); ++i) {
    EXPECT_EQ(skipped[i]["line"], i + 1);
    EXPECT_NE(skipped[i]["skipped"].get<std::string>().find(why[i]), std::string::npos)
        << skipped[i];
  }
  // Neither of the two bad SetGold lines may have stored anything; the GetGold at 1 s then
  // confirms it by reading 0.
  for (const json& write : run.Trace("store")) EXPECT_NE(write["key"], "Gold") << write;
  const auto invokes = run.Trace("invoke");
  ASSERT_EQ(invokes.size(), 1u);
  EXPECT_EQ(invokes[0]["result"], 0);
}

TEST_F(ScriptedRun, AMalformedScriptRefusesTheRunNamingTheFileAndLine) {
  struct Case {
    std::string script;
    std::string place_and_why;
  };
  const Case cases[] = {
      {"{\"at\": 1, \"inspect\": {\"component\": \"DataManager\", \"fields\": []}}\nnot json\n",
       "line 2: not a JSON object"},
      {"[1, 2]\n", "line 1: not a JSON object"},
      {"{\"invoke\": {\"component\": \"DataManager\", \"op\": \"GetGold\"}}\n",
       "line 1: needs \"at\""},
      {"{\"at\": -1, \"invoke\": {\"component\": \"DataManager\", \"op\": \"GetGold\"}}\n",
       "line 1: needs \"at\""},
      {"\n{\"at\": 1, \"fly\": {}}\n", "line 2: names no known action"},
      {"{\"at\": 1}\n", "line 1: names no known action"},
      {"{\"at\": 1, \"invoke\": {}, \"inspect\": {}}\n", "line 1: names two actions"},
  };
  for (const Case& c : cases) {
    const auto run = Run(c.script);
    EXPECT_EQ(run.status, 2) << c.script;
    // Stops here if there is no error line, since taking the front of an empty list is undefined.
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    const std::string message = run.ErrLines().front();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the message may go on after it.
    EXPECT_EQ(message.rfind("salvo: " + script_file().string() + ": " + c.place_and_why, 0), 0u)
        << message;
    // Tracing is on, so empty output means that not even a first trace line was written.
    EXPECT_EQ(run.out, "") << c.script;
  }
}

TEST_F(ScriptedRun, AMissingScriptRefusesTheRun) {
  // Calls the program directly because the fixture's Run would create the script file first.
  const auto run = RunSalvo({"--headless", "--seconds", "1", "--data-dir", data_.path().string(),
                             "--input", (data_.path() / "absent.jsonl").string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("absent.jsonl"), std::string::npos) << run.err;
}
}  // namespace
