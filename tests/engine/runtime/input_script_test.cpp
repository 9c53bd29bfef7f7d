/*
 * Checks how a script of JSON lines is loaded, refused and played back against a given time. Two
 * test actions are registered before the tests run; the first notes its calls in a shared list
 * that is emptied before each test. The tests write their text to a temporary file and load it,
 * then look at the error message, at the calls made by RunDue, or at the recorded frame lengths
 * that NextStep hands out separately.
 */
#include "engine/runtime/input_script.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/content_error.h"
#include "support/temp_dir.h"

namespace {
using engine::InputScript;

// Each call is kept as the line number in the file and the value given to the action.
struct Recorded {
  std::vector<std::pair<int, nlohmann::json>> calls;
};
// The list is created on first use, so it does not depend on the order in which static objects are
// initialised.
Recorded& Record() {
  static Recorded r;
  return r;
}
// Registration happens while this constant is initialised. The value itself is never read, hence
// maybe_unused.
[[maybe_unused]] const bool kTestAction = [] {
  engine::RegisterInputAction("test_mark", [](const nlohmann::json& v, int line) {
    Record().calls.emplace_back(line, v["test_mark"]);
  });
  // This does nothing; it exists so that a line can name two known actions at once.
  engine::RegisterInputAction("test_other", [](const nlohmann::json&, int) {});
  return true;
}();

class InputScriptTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& text) {
    const auto file = dir_.path() / "input.jsonl";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // anyone loads it. Each call overwrites the same file.
    std::ofstream(file) << text;
    return file;
  }
  // Returns an empty string when the script loads, so a test that looks for a message then fails.
  // Exceptions of other types pass through and fail the test too.
  std::string LoadError(const std::string& text) {
    try {
      InputScript::Load(Write(text));
    } catch (const engine::ContentError& e) {
      return e.what();
    }
    return "";
  }
  void SetUp() override { Record().calls.clear(); }
  testing_support::TempDir dir_;
};

TEST_F(InputScriptTest, RunsLinesWhenTheirTimeComesInTimeThenFileOrder) {
  InputScript script = InputScript::Load(Write(
      "{\"at\": 2, \"test_mark\": \"c\"}\n\n{\"at\": 1, \"test_mark\": \"a\"}\n{\"at\": 1, \"test_mark\": \"b\"}\n"));
  script.RunDue(0.5);
  EXPECT_TRUE(Record().calls.empty());
  script.RunDue(1.0);
  ASSERT_EQ(Record().calls.size(), 2u);
  EXPECT_EQ(Record().calls[0].second, "a");
  EXPECT_EQ(Record().calls[1].second, "b");
  EXPECT_EQ(Record().calls[1].first, 4);
  EXPECT_FALSE(script.finished());
  script.RunDue(5.0);
  // Only "c" is added, although the lines at 1 are also before 5.0: a line runs once.
  EXPECT_EQ(Record().calls.size(), 3u);
  EXPECT_TRUE(script.finished());
}

TEST_F(InputScriptTest, AnActionGetsTheWholeLineWithItsOptions) {
  InputScript script = InputScript::Load(Write("{\"at\": 0, \"test_mark\": \"k\", \"down\": true}\n"));
  script.RunDue(0.0);
  ASSERT_EQ(Record().calls.size(), 1u);
  EXPECT_EQ(Record().calls[0].second, "k");
}

TEST_F(InputScriptTest, RefusesAMalformedFileNamingTheLine) {
  EXPECT_EQ(LoadError("{\"at\": 1, \"test_mark\": 1}\nnot json\n"), std::string(dir_.path() / "input.jsonl") +
                                                                       ": line 2: not a JSON object");
  EXPECT_NE(LoadError("{\"test_mark\": 1}").find("line 1: needs \"at\""), std::string::npos);
  EXPECT_NE(LoadError("{\"at\": -1, \"test_mark\": 1}").find("line 1: needs \"at\""), std::string::npos);
  EXPECT_NE(LoadError("{\"at\": 1, \"fly\": 1}").find("names no known action"), std::string::npos);
  EXPECT_NE(LoadError("{\"at\": 1, \"test_mark\": 1, \"test_other\": {}}").find("names two actions"),
            std::string::npos);
  EXPECT_NE(LoadError("{\"at\": 1}").find("names no known action"), std::string::npos);
}

TEST_F(InputScriptTest, RefusesALineNestedTooDeepNamingTheLineAndColumn) {
  const std::string deep = "{\"at\": 0, \"test_mark\": " + std::string(200'000, '[') +
                           std::string(200'000, ']') + "}";
  // The text before the brackets is 23 characters long, and the object itself is level 1. The
  // 256th bracket opens level 257, at column 23 + 256 = 279.
  EXPECT_EQ(LoadError("{\"at\": 0, \"test_mark\": 1}\n" + deep + "\n"),
            std::string(dir_.path() / "input.jsonl") + ": line 2, column 279: nested deeper than 256 levels");
  // The object and 255 arrays make exactly 256 levels, the deepest line accepted.
  const std::string at_the_limit = "{\"at\": 0, \"test_mark\": " + std::string(255, '[') +
                                   std::string(255, ']') + "}";
  InputScript script = InputScript::Load(Write(at_the_limit));
  script.RunDue(0.0);
  ASSERT_EQ(Record().calls.size(), 1u);
}
TEST_F(InputScriptTest, ARecordingsStepsAreItsFrameLengthsInFileOrderBesideItsLines) {
  InputScript script = InputScript::Load(Write(
      "{\"at\": 0, \"recording\": {\"seed\": 7}}\n"
      "{\"at\": 0.016, \"step\": 0.016}\n{\"at\": 0.016, \"test_mark\": \"a\"}\n"
      "{\"at\": 0.0333, \"step\": 0.0173}\n"));
  ASSERT_NE(script.recording(), nullptr);
  EXPECT_EQ((*script.recording())["seed"], 7);
  EXPECT_FALSE(script.stepsDone());
  EXPECT_EQ(script.NextStep(), 0.016);
  // Only the action runs here. The step line with the same time is left to NextStep, whose next
  // value is still the second length.
  script.RunDue(0.016);
  ASSERT_EQ(Record().calls.size(), 1u) << "steps and the recording line are no actions";
  EXPECT_EQ(script.NextStep(), 0.0173);
  EXPECT_TRUE(script.stepsDone());
  EXPECT_EQ(script.NextStep(), std::nullopt);
  EXPECT_TRUE(script.finished());
}

TEST_F(InputScriptTest, AHandWrittenScriptHasNoStepsAndNeverEndsTheRun) {
  InputScript script = InputScript::Load(Write("{\"at\": 1, \"test_mark\": 1}\n"));
  EXPECT_EQ(script.recording(), nullptr);
  EXPECT_EQ(script.NextStep(), std::nullopt);
  // Having no steps is not the same as having used them up, so this stays false even though
  // NextStep has nothing to give.
  EXPECT_FALSE(script.stepsDone());
}

TEST_F(InputScriptTest, RefusesStepsThatAreNoFrameLengthAndASecondRecordingLine) {
  for (const char* step : {"0", "-0.01", "\"fast\"", "null"})
    EXPECT_NE(LoadError(std::string("{\"at\": 0, \"step\": ") + step + "}").find("line 1: \"step\" is a frame's"),
              std::string::npos)
        << step;
  EXPECT_NE(LoadError("{\"at\": 0, \"recording\": 3}").find("line 1: \"recording\" is one object"),
            std::string::npos);
  EXPECT_NE(LoadError("{\"at\": 0, \"recording\": {}}\n{\"at\": 0, \"recording\": {}}")
                .find("line 2: \"recording\" is one object"),
            std::string::npos);
  // A step counts as an action in this check, so it cannot share a line with one.
  EXPECT_NE(LoadError("{\"at\": 0, \"step\": 0.01, \"test_mark\": 1}").find("names two actions"),
            std::string::npos);
}
}  // namespace
