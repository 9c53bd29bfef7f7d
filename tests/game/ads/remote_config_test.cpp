// Start-up remote configuration: on success the four flags come from the
// remote side with their log lines; on any failure they keep their values;
// on every path the app-open decision runs once and the main menu loads once.
#include <algorithm>
#include <functional>
#include <ostream>
#include <utility>

#include <gmock/gmock.h>

#include "ads/FireBaseRemoteConfig.h"
#include "ads_test_support.h"
#include "engine/sdk/config_server.h"

namespace ads_tests {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

// One log message with a line break inside it; the tests compare it whole and also search the
// trace for it.
const char kFetchFailed[] = "FetchComplete was unsuccessful\nLastFetchStatus: Failure";

// The four remote flags as one value, so a test can set, compare and print them together. The
// defaulted comparison covers all four members.
struct Flags {
  bool app_open, main_menu_inter, level_selection_inter, dorv_selection_inter;
  bool operator==(const Flags&) const = default;
};
// GoogleTest finds this operator by the type's namespace and uses it to print both sides of a
// failed comparison; the bools appear as 0 and 1.
std::ostream& operator<<(std::ostream& out, const Flags& f) {
  return out << "{app_open " << f.app_open << ", main_menu_inter " << f.main_menu_inter
             << ", level_selection_inter " << f.level_selection_inter << ", dorv_selection_inter "
             << f.dorv_selection_inter << "}";
}
// Writes to the live controller, so a session must already exist. The tests call it before running
// any frames, which puts the values in place ahead of the remote answer.
void SetFlags(const Flags& f) {
  ApplovinMasterScript& ads = Controller();
  ads.showappopen = f.app_open;
  ads.mainmenuInter = f.main_menu_inter;
  ads.levelselectionInter = f.level_selection_inter;
  ads.dorvselectioninter = f.dorv_selection_inter;
}
Flags ControllerFlags() {
  const ApplovinMasterScript& ads = Controller();
  // The values are matched to Flags by position, so this order must follow the order of its
  // members.
  return {ads.showappopen, ads.mainmenuInter, ads.levelselectionInter, ads.dorvselectioninter};
}

// The log lines from the first "Here" on (the hand-over and what follows it).
std::vector<nlohmann::json> LogFromHere(const GameSession& game) {
  std::vector<nlohmann::json> lines = game.Events("log");
  auto here = std::find_if(lines.begin(), lines.end(),
                           [](const auto& l) { return l.value("msg", "") == "Here"; });
  // If "Here" was never logged, the iterator is the end and the result is empty, which the
  // callers' size checks turn into a failure.
  return {here, lines.end()};
}

// Where the first trace line whose `field` holds `value` stands in the trace;
// "msg" finds log lines, "key" store writes.
std::ptrdiff_t TraceIndex(const GameSession& game, const char* field, const std::string& value) {
  // Gives the trace's length when nothing matches. A missing line therefore fails on the left of a
  // "less than" check but passes on the right, so the tests also count the "AppLaunchCount"
  // writes, which stand on the right.
  const auto& trace = game.trace();
  return std::find_if(trace.begin(), trace.end(),
                      [&](const nlohmann::json& l) { return l.value(field, "") == value; }) -
         trace.begin();
}

// --- values activated ----------------------------------------------------------

struct FetchedCase {
  const char* name;
  const char* remote_json;
  std::vector<std::string> value_lines;  // app_open, level selection before its read, main menu
  Flags flags;
  // Only looked for as parts of the message, so "on" is enough for the object value {"on": true}.
  std::vector<std::pair<std::string, std::string>> warnings;  // key and value, in order
};

// The cases cover how values are read: true, "yes", "1", "TRUE" and the number 1 give true, and 0
// gives false. A key that is absent gives false without a warning, while "maybe", 2 and an object
// give false with one.
const FetchedCase kFetched[] = {
    {"AllTrue",
     R"({"app_open": true, "main_menu_inter": true, "level_selection_inter": true,
         "dorv_selection_inter": true})",
     {"True", "True", "True"},
     {true, true, true, true},
     {}},
    {"AppOpenOnMainMenuInterOff",
     R"({"app_open": true, "main_menu_inter": false})",
     {"True", "True", "False"},
     {true, false, false, false},
     {}},
    {"MenuAndLevelSelectionOnly",
     R"({"main_menu_inter": "yes", "level_selection_inter": "1"})",
     {"False", "True", "True"},
     {false, true, true, false},
     {}},
    {"NothingDefined", R"({})", {"False", "True", "False"}, {false, false, false, false}, {}},
    {"TextCaseAndNumbers",
     R"({"app_open": "TRUE", "dorv_selection_inter": 1, "main_menu_inter": 0})",
     {"True", "True", "False"},
     {true, false, false, true},
     {}},
    {"NotTruthValuesReadFalseWithAWarning",
     R"({"app_open": "maybe", "main_menu_inter": 2, "level_selection_inter": {"on": true}})",
     {"False", "True", "False"},
     {false, false, false, false},
     {{"app_open", "maybe"}, {"main_menu_inter", "2"}, {"level_selection_inter", "on"}}},
};

class FetchedValues : public AdsTestWithParam<FetchedCase> {
 protected:
  // Declared before the session, because the session's options need its address and members are
  // destroyed in reverse order, so the server outlives the session.
  ConfigServer server{GetParam().remote_json};
  GameSession game{[this](engine::RunOptions& o) { o.remote_config_url = server.Url("/config"); }};
};

TEST_P(FetchedValues, SetsTheFlagsLogsThemInOrderAndHandsOverOnce) {
  const FetchedCase& c = GetParam();
  // Level selection starts true because its value line is logged before the remote value is read.
  // With "NothingDefined" the line still says "True", yet the flag ends up false.
  SetFlags({false, false, true, false});  // as a scene may; the second value line shows it
  // Ten seconds outlast both possible waits before the main menu, 1 s and 7 s, so the counts below
  // are taken after the hand-over.
  game.RunFor(10.0);
  EXPECT_EQ(ControllerFlags(), c.flags);
  EXPECT_EQ(server.config_requests(), 1);

  std::vector<std::string> after_here;
  for (const auto& line : LogFromHere(game)) {
    // Warnings for unreadable values are left out here, which keeps the positions below the same
    // for every case.
    if (line["level"] == "info") after_here.push_back(line["msg"]);
  }
  // Five lines are needed: "Here", three values and the fetch time. Stopping here keeps the
  // indexing below in range.
  ASSERT_GE(after_here.size(), 5u);
  EXPECT_EQ(after_here[0], "Here");
  EXPECT_THAT(std::vector(after_here.begin() + 1, after_here.begin() + 4),
              ::testing::ContainerEq(c.value_lines));
  // The pattern must match the whole message. Refusing 1970-01-01 catches a fetch time still at
  // the Unix epoch, which would fit the pattern.
  EXPECT_THAT(after_here[4],
              AllOf(MatchesRegex("Remote data loaded and ready for use\\. Last fetch time "
                                 "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\."),
                    Not(HasSubstr("1970-01-01"))));
  EXPECT_TRUE(LoggedInOrder(game, {"Fetching data...", "Here"}));
  // "Here2" belongs to the failure path.
  EXPECT_FALSE(game.Logged("Here2"));
  EXPECT_TRUE(game.Events("log", "level", "error").empty());

  std::vector<std::string> warnings;
  for (const auto& line : game.Events("log", "level", "warning")) warnings.push_back(line["msg"]);
  // Stops on a different count, so the loop can index both lists together and compare them in
  // order.
  ASSERT_EQ(warnings.size(), c.warnings.size());
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    EXPECT_THAT(warnings[i],
                AllOf(HasSubstr(c.warnings[i].first), HasSubstr(c.warnings[i].second)));
  }

  // The hand-over comes last: the first launch's count, then the main menu.
  EXPECT_LT(TraceIndex(game, "msg", after_here[4]), TraceIndex(game, "key", "AppLaunchCount"));
  EXPECT_EQ(game.Events("store", "key", "AppLaunchCount").size(), 1u);
  EXPECT_EQ(SceneLoads(game, "MainMenu"), 1);
}

INSTANTIATE_TEST_SUITE_P(Remote, FetchedValues, ::testing::ValuesIn(kFetched), CaseName());

// --- fetch failed ----------------------------------------------------------------

enum class Source { NoUrl, Server, ClosedPort };

struct FailureCase {
  const char* name;
  Source source;
  const char* path;  // on the server
  bool offline;
  // At 0 the fixture writes no settings file, so the timeout is not overridden.
  double timeout;  // remote_config.timeout; 0: the default
};

// "Offline" uses the same path as a successful fetch, so only the offline option can make it fail.
// "DripsPastTheTimeout" pairs a 200 ms interval with a limit of 1 s, so the limit has to cover the
// whole answer and not the gap between pieces.
const FailureCase kFailures[] = {
    {"NoUrlConfigured", Source::NoUrl, "", false, 0},
    {"NotFound", Source::Server, "/missing", false, 0},
    {"NotJson", Source::Server, "/text", false, 0},
    {"JsonArray", Source::Server, "/array", false, 0},
    {"SlowerThanTheTimeout", Source::Server, "/slow", false, 0.3},
    {"DripsPastTheTimeout", Source::Server, "/drip?every_ms=200", false, 1.0},
    {"ConnectionRefused", Source::ClosedPort, "", false, 0},
    {"Offline", Source::Server, "/config", true, 0},
};

class FailedFetch : public AdsTestWithParam<FailureCase> {
 protected:
  // Its values differ from what the test sets: main_menu_inter is true here and false there, so a
  // remote value that slipped through would show.
  ConfigServer server{R"({"app_open": true, "main_menu_inter": true})"};
  ClosedPort closed;
  // Declared last because its configure step asks both the server and the closed port for their
  // addresses. A case with NoUrl leaves the address unset.
  GameSession game{[this](engine::RunOptions& o) {
    const FailureCase& c = GetParam();
    if (c.source == Source::Server) o.remote_config_url = server.Url(c.path);
    if (c.source == Source::ClosedPort) o.remote_config_url = closed.Url();
    o.offline = c.offline;
    // Has to happen in the configure step, which comes before the game reads its settings.
    if (c.timeout > 0) WriteDataSettings(o, {{"remote_config", {{"timeout", c.timeout}}}});
  }};
};

TEST_P(FailedFetch, LogsHereAndHere2HandsOverThenLogsTheErrorAndKeepsTheFlags) {
  // Mixed on purpose: a reset to all false would lose two flags, and taking the remote values
  // would turn main_menu_inter on.
  const Flags scene_set{true, false, true, false};
  SetFlags(scene_set);
  game.RunFor(10.0);

  std::vector<std::string> after_here;
  // Keeps every level, unlike the test for fetched values, because the third expected line is an
  // error.
  for (const auto& line : LogFromHere(game)) after_here.push_back(line["msg"]);
  ASSERT_GE(after_here.size(), 3u);
  EXPECT_THAT(std::vector(after_here.begin(), after_here.begin() + 3),
              ElementsAre("Here", "Here2", kFetchFailed));
  EXPECT_TRUE(LoggedInOrder(game, {"Fetching data...", "Here"}));
  const auto errors = game.Events("log", "level", "error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors.front()["msg"], kFetchFailed);

  EXPECT_EQ(game.Events("store", "key", "AppLaunchCount").size(), 1u);
  // Positions in the trace show the order even within one frame: "Here2", then the app-open
  // decision, seen by its launch count, and the error last.
  const auto here2 = TraceIndex(game, "msg", "Here2");
  const auto decided = TraceIndex(game, "key", "AppLaunchCount");
  const auto error = TraceIndex(game, "msg", kFetchFailed);
  EXPECT_LT(here2, decided);
  EXPECT_LT(decided, error);

  EXPECT_EQ(ControllerFlags(), scene_set);
  // Two flags are true here, so logging the values as the success path does would leave a "True"
  // line.
  EXPECT_FALSE(game.Logged("True"));
  EXPECT_TRUE(FramesOfLogStartingWith(game, "Remote data loaded").empty());
  EXPECT_EQ(SceneLoads(game, "MainMenu"), 1);
  if (GetParam().offline) {
    EXPECT_EQ(server.config_requests(), 0) << "offline asks nobody";
  }
}

INSTANTIATE_TEST_SUITE_P(Remote, FailedFetch, ::testing::ValuesIn(kFailures), CaseName());

// --- dependencies missing ----------------------------------------------------------

TEST(MissingDependencies, LogTheStatusSkipTheFetchAndStillHandOverOnce) {
  ConfigServer server(R"({"app_open": true})");
  GameSession game([&](engine::RunOptions& o) {
    o.remote_config_url = server.Url("/config");
    // The nested braces build a JSON object, here remote_config with dependency_status inside it.
    WriteDataSettings(o, {{"remote_config", {{"dependency_status", "UnavailableMissing"}}}});
  });
  // The reverse of the remote app_open value, so a fetch that ran after all would change the
  // flags.
  const Flags scene_set{false, true, false, true};
  SetFlags(scene_set);
  game.RunFrames(3);
  FireBaseRemoteConfig* remote = FindActiveComponent<FireBaseRemoteConfig>();
  ASSERT_NE(remote, nullptr);
  EXPECT_EQ(remote->dependencyStatus, DependencyStatus::UnavailableMissing);
  EXPECT_FALSE(remote->isFirebaseInitialized);
  game.RunFor(10.0);

  const auto errors = game.Events("log", "level", "error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors.front()["msg"].get<std::string>(),
              AllOf(HasSubstr("dependencies"), EndsWith("UnavailableMissing")));
  EXPECT_FALSE(game.Logged("Fetching data..."));
  EXPECT_FALSE(game.Logged("Here"));
  EXPECT_EQ(server.config_requests(), 0);
  EXPECT_EQ(ControllerFlags(), scene_set);
  const auto count_writes = game.Events("store", "key", "AppLaunchCount");
  ASSERT_EQ(count_writes.size(), 1u);
  // The hand-over happens in the frame of the error. The frame alone cannot tell which came first,
  // so the next check compares positions in the trace.
  EXPECT_EQ(count_writes.front()["frame"], errors.front()["frame"]);
  EXPECT_LT(TraceIndex(game, "msg", errors.front()["msg"].get<std::string>()),
            TraceIndex(game, "key", "AppLaunchCount"));
  EXPECT_EQ(SceneLoads(game, "MainMenu"), 1);
}

// --- a session that ends early ------------------------------------------------------

TEST(SessionEndedMidStartUp, LeavesNoHandOverForTheNextSession) {
  {
    // The inner scope destroys this session while its start-up is still under way, before the next
    // one is built.
    GameSession early;
    early.RunFrames(1);  // the dependency check has answered; the fetch has not
  }
  GameSession game;
  game.RunFor(5.0);
  // A hand-over left behind by the first session would add a second write here.
  EXPECT_EQ(game.Events("store", "key", "AppLaunchCount").size(), 1u)
      << "one app-open decision in this session";
  EXPECT_EQ(SceneLoads(game, "MainMenu"), 1);
}

TEST(AvailableDependencies, MarkTheServicesInitialised) {
  GameSession game;
  game.RunFrames(3);
  FireBaseRemoteConfig* remote = FindActiveComponent<FireBaseRemoteConfig>();
  // Stops the test if no such component is active, since the lines below use the pointer.
  ASSERT_NE(remote, nullptr);
  EXPECT_EQ(remote->dependencyStatus, DependencyStatus::Available);
  EXPECT_TRUE(remote->isFirebaseInitialized);
}

}  // namespace
}  // namespace ads_tests
