/*
 * Drives RemoteConfig against a local ConfigServer, from the request to the flags a game reads.
 * Install() sets up the services with a clock the test controls, a fetch runs in the background,
 * and its values take effect only after ActivateAsync(). Continuations wait in the main thread
 * queue, so a test first waits for pending operations and then runs that queue. A LogCapture per
 * test lets the failure tests check that a failed fetch is reported once and with its reason.
 */
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "config_server.h"
#include "engine/base/main_thread.h"
#include "engine/sdk/remote_services.h"
#include "platform/remote_config.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

constexpr std::int64_t kNow = 1700000000123;

// Mixes JSON booleans, numbers and strings to show that they all reach BooleanValue() as text.
// Only ratio holds text that reads as neither true nor false.
constexpr const char* kRemoteJson = R"({
  "app_open": true, "main_menu_inter": "false", "level_selection_inter": "Yes",
  "dorv_selection_inter": 1, "zero": 0, "off": false, "ratio": 0.5
})";

class RemoteConfigTest : public ::testing::Test {
 protected:
  // Work left in the queue by an earlier test runs before the capture starts, so its log lines are
  // not counted in this test.
  void SetUp() override {
    engine::RunMainThreadQueue();
    log_ = std::make_unique<testing_support::LogCapture>();
  }
  void TearDown() override { log_.reset(); }

  void Install(const std::string& url, double timeout = 2.0, bool offline = false,
               DependencyStatus status = DependencyStatus::Available) {
    engine::RemoteConfigSettings s;
    s.url = url;
    s.timeout_seconds = timeout;
    s.offline = offline;
    s.dependency_status = status;
    // Reads clock_ at each call, so a test can move time forward after Install(). The clock is
    // atomic, which keeps a read from another thread well defined.
    s.wall_clock_millis = [this] { return clock_.load(); };
    engine::InstallRemoteServices(s, dir_.path());
  }

  // Fetches, waits for the fetch and runs what it posted to the game thread.
  Task<void> Fetch(std::chrono::seconds minimum_cache_age = 0s) {
    Task<void> task = RemoteConfig::DefaultInstance().FetchAsync(minimum_cache_age);
    EXPECT_TRUE(engine::WaitForPendingOperations(10s));
    engine::RunMainThreadQueue();
    return task;
  }

  // False can mean a false value, an unreadable one or a key that is not defined; only the
  // unreadable one also logs a warning.
  bool Flag(const char* key) {
    return RemoteConfig::DefaultInstance().GetValue(key).BooleanValue();
  }

  std::vector<std::string> TakeWarnings() { return log_->TakeProblems(); }

  ConfigServer server_{kRemoteJson};
  testing_support::TempDir dir_;
  std::atomic<std::int64_t> clock_{kNow};

 private:
  std::unique_ptr<testing_support::LogCapture> log_;
};

TEST_F(RemoteConfigTest, FetchedValuesWaitForActivation) {
  Install(server_.Url("/config"));
  const Task<void> fetch = Fetch();
  EXPECT_TRUE(fetch.IsCompleted());
  EXPECT_FALSE(fetch.IsFaulted());
  const ConfigInfo info = RemoteConfig::DefaultInstance().Info();
  EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(info.fetchTime.unixMillis, kNow);
  // The fetch has succeeded, yet the flag still reads false because nothing has been activated.
  EXPECT_FALSE(Flag("app_open"));

  const Task<bool> activation = RemoteConfig::DefaultInstance().ActivateAsync();
  EXPECT_TRUE(activation.IsCompleted());
  EXPECT_TRUE(activation.Result());
  EXPECT_FALSE(RemoteConfig::DefaultInstance().ActivateAsync().Result());  // nothing new

  EXPECT_TRUE(Flag("app_open"));
  EXPECT_FALSE(Flag("main_menu_inter"));
  EXPECT_TRUE(Flag("level_selection_inter"));
  EXPECT_TRUE(Flag("dorv_selection_inter"));
  EXPECT_FALSE(Flag("zero"));
  EXPECT_FALSE(Flag("off"));
  EXPECT_FALSE(Flag("not_defined"));
  // Checked before ratio is read, so that the single warning further down can only come from
  // ratio, whose text is "0.5".
  EXPECT_TRUE(TakeWarnings().empty());
  EXPECT_FALSE(Flag("ratio"));
  EXPECT_EQ(TakeWarnings().size(), 1u);
}

// The cached result is 1000 ms old, well under the 3600 s allowed, so the second task is complete
// on return and the server still counts one request.
TEST_F(RemoteConfigTest, AFreshEnoughFetchAnswersFromTheCache) {
  Install(server_.Url("/config"));
  Fetch();
  clock_ += 1000;
  const Task<void> cached = RemoteConfig::DefaultInstance().FetchAsync(3600s);
  EXPECT_TRUE(cached.IsCompleted());
  EXPECT_FALSE(cached.IsFaulted());
  EXPECT_EQ(server_.config_requests(), 1);

  // A minimum age of zero accepts no cached result. The second request is stamped with the moved
  // clock, hence kNow + 1000.
  Fetch(0s);
  EXPECT_EQ(server_.config_requests(), 2);
  EXPECT_EQ(RemoteConfig::DefaultInstance().Info().fetchTime.unixMillis, kNow + 1000);
}

struct FailureCase {
  const char* name;
  const char* url;  // "/..." a path of the test server, "closed" a port nobody listens on
  double timeout;
  bool offline;
  // Text that must occur somewhere in the one warning the fetch logs.
  const char* reason;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FetchFailureTest : public RemoteConfigTest,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FetchFailureTest, FailsTheTaskAndLogsWhyOnce) {
  const FailureCase& c = GetParam();
  const ClosedPort closed;
  std::string url = c.url;
  // The table is built before any port is known, so its placeholders become real addresses here.
  // The empty and the ftp address match neither test and reach Install() unchanged.
  if (url == "closed") url = closed.Url();
  if (url.starts_with("/")) url = server_.Url(url);
  Install(url, c.timeout, c.offline);

  const Task<void> fetch = Fetch();
  EXPECT_TRUE(fetch.IsCompleted());
  EXPECT_TRUE(fetch.IsFaulted());
  const ConfigInfo info = RemoteConfig::DefaultInstance().Info();
  EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
  // No fetch has succeeded since Install(), so the time is still zero, and there is nothing to
  // activate either.
  EXPECT_EQ(info.fetchTime.unixMillis, 0);
  EXPECT_FALSE(RemoteConfig::DefaultInstance().ActivateAsync().Result());

  const std::vector<std::string> warnings = TakeWarnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].starts_with("Remote config fetch failed: ")) << warnings[0];
  EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
}

INSTANTIATE_TEST_SUITE_P(
    Fetch, FetchFailureTest,
    ::testing::Values(
        FailureCase{"ErrorStatus", "/missing", 2.0, false, "HTTP status 404"},
        FailureCase{"NotJson", "/text", 2.0, false, "not JSON"},
        FailureCase{"NotAnObject", "/array", 2.0, false, "not a JSON object"},
        FailureCase{"SlowerThanTheTimeout", "/slow", 0.5, false, "request failed (Read)"},
        FailureCase{"ServerDown", "closed", 2.0, false, "request failed (Connection)"},
        FailureCase{"EmptyUrl", "", 2.0, false, "no address"},
        FailureCase{"BadScheme", "ftp://127.0.0.1/config", 2.0, false, "not an http"},
        FailureCase{"Offline", "/config", 2.0, true, "offline"}),
    [](const auto& test) { return test.param.name; });

// {"app_open": [[...]]}: the object is one level, the arrays the rest.
std::string NestedReply(int levels) {
  // The object counts as one level, so levels must be at least 1: NestedReply(3) holds "[[]]" and
  // NestedReply(1) has no value after the colon.
  return "{\"app_open\":" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
}

TEST_F(RemoteConfigTest, AReplyNestedTooDeepFailsTheFetchNamingWhere) {
  const ConfigServer deep(NestedReply(50'001));
  Install(deep.Url("/config"));
  EXPECT_TRUE(Fetch().IsFaulted());
  EXPECT_EQ(RemoteConfig::DefaultInstance().Info().lastFetchStatus, LastFetchStatus::Failure);
  const std::vector<std::string> warnings = TakeWarnings();
  ASSERT_EQ(warnings.size(), 1u);
  // Twelve characters come before the first array bracket. The 256th bracket opens level 257 and
  // so stands at column 12 + 256 = 268.
  EXPECT_NE(warnings[0].find("not JSON (nested deeper than 256 levels at line 1, column 268) from " + deep.Url("/config")),
            std::string::npos)
      << warnings[0];
}

TEST_F(RemoteConfigTest, AReplyAtTheNestingLimitIsTaken) {
  // One object and 255 arrays make exactly 256 levels, the deepest reply still accepted.
  const ConfigServer at_the_limit(NestedReply(256));
  Install(at_the_limit.Url("/config"));
  EXPECT_FALSE(Fetch().IsFaulted());
  EXPECT_EQ(RemoteConfig::DefaultInstance().Info().lastFetchStatus, LastFetchStatus::Success);
}

TEST_F(RemoteConfigTest, TheFetchIsPendingUntilItsRequestEnds) {
  Install(server_.Url("/slow"), 0.5);
  const Task<void> fetch = RemoteConfig::DefaultInstance().FetchAsync(0s);
  EXPECT_EQ(RemoteConfig::DefaultInstance().Info().lastFetchStatus, LastFetchStatus::Pending);
  // 50 ms is well short of the 0.5 s timeout, so the wait itself gives up and the task must still
  // be open.
  EXPECT_FALSE(engine::WaitForPendingOperations(50ms));
  EXPECT_FALSE(fetch.IsCompleted());
  EXPECT_TRUE(engine::WaitForPendingOperations(10s));
  // The task is complete before the queue runs; only continuations depend on the queue.
  EXPECT_TRUE(fetch.IsCompleted());
  // Runs whatever the fetch posted, so that nothing is left over for a later test.
  engine::RunMainThreadQueue();
}

// The drip would take about 35 s; the whole fetch has 1 s.
TEST_F(RemoteConfigTest, AReplyThatDripsPastTheTimeoutFailsAtItsDeadline) {
  // Each gap of 200 ms is far below the 1 s timeout, so a limit on single reads would never trip.
  // Only a deadline for the whole fetch can end this one.
  Install(server_.Url("/drip?every_ms=200"), 1.0);
  const Task<void> fetch = RemoteConfig::DefaultInstance().FetchAsync(0s);
  EXPECT_FALSE(engine::WaitForPendingOperations(500ms)) << "ended before its deadline";
  // The 500 ms already waited plus these 4 s leave ample slack after the 1 s deadline, yet end
  // long before the drip would.
  ASSERT_TRUE(engine::WaitForPendingOperations(4s)) << "still dripping long after its deadline";
  engine::RunMainThreadQueue();

  EXPECT_TRUE(fetch.IsFaulted());
  EXPECT_EQ(RemoteConfig::DefaultInstance().Info().lastFetchStatus, LastFetchStatus::Failure);
  const std::vector<std::string> warnings = TakeWarnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("timed out after 1 s from http://127.0.0.1:"), std::string::npos)
      << warnings[0];
}

TEST_F(RemoteConfigTest, ASlowReplyThatEndsInTimeIsFetched) {
  // The same slow delivery at a fortieth of the delay, with a longer timeout, so the fetch must
  // succeed and keep the whole reply.
  Install(server_.Url("/drip?every_ms=5"), 5.0);
  const Task<void> fetch = Fetch();
  EXPECT_FALSE(fetch.IsFaulted());
  EXPECT_TRUE(RemoteConfig::DefaultInstance().ActivateAsync().Result());
  EXPECT_TRUE(Flag("app_open"));
  EXPECT_TRUE(Flag("level_selection_inter"));
  EXPECT_FALSE(Flag("main_menu_inter"));
  EXPECT_TRUE(TakeWarnings().empty());
}

TEST_F(RemoteConfigTest, ContinuationsRunOnlyFromTheMainThreadQueue) {
  Install(server_.Url("/config"));
  std::vector<std::string> ran;
  std::thread::id ran_on;
  const Task<void> fetch = RemoteConfig::DefaultInstance().FetchAsync(0s);
  // The callback refers to locals of this test, so the queue has to run before the test returns.
  fetch.ContinueWithOnMainThread([&](Task<void> done) {
    ran.push_back("fetch");
    ran_on = std::this_thread::get_id();
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_EQ(RemoteConfig::DefaultInstance().Info().lastFetchStatus, LastFetchStatus::Success);
  });
  ASSERT_TRUE(engine::WaitForPendingOperations(10s));
  // The request has ended, but its continuation waits until this thread runs the queue.
  EXPECT_TRUE(ran.empty());
  engine::RunMainThreadQueue();
  EXPECT_EQ(ran, std::vector<std::string>{"fetch"});
  EXPECT_EQ(ran_on, std::this_thread::get_id());

  // Already done: posted at once, still run only from the queue.
  fetch.ContinueWithOnMainThread([&](Task<void>) { ran.push_back("again"); });
  ServicesApp::CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
      [&](Task<DependencyStatus>) { ran.push_back("dependencies"); });
  // Both new continuations are posted but not yet run. The next queue run takes them in the order
  // they were posted.
  EXPECT_EQ(ran.size(), 1u);
  engine::RunMainThreadQueue();
  EXPECT_EQ(ran, (std::vector<std::string>{"fetch", "again", "dependencies"}));
}

TEST_F(RemoteConfigTest, TheDependencyCheckAnswersTheConfiguredStatus) {
  for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing,
                                  DependencyStatus::UnavailableOther}) {
    // Installing again inside the loop replaces the settings, so each check must answer with the
    // status of its own round.
    Install(server_.Url("/config"), 2.0, false, status);
    const Task<DependencyStatus> check = ServicesApp::CheckAndFixDependenciesAsync();
    EXPECT_TRUE(check.IsCompleted());
    EXPECT_FALSE(check.IsFaulted());
    EXPECT_EQ(check.Result(), status) << DependencyStatusName(status);
  }
  EXPECT_STREQ(DependencyStatusName(DependencyStatus::UnavailableOther), "UnavailableOther");
  EXPECT_STREQ(LastFetchStatusName(LastFetchStatus::Failure), "Failure");
  engine::RunMainThreadQueue();
}

}  // namespace
