// The director's clock and its plays: advancing on scaled time from the next
// frame, ending with one stopped event, jumping, pausing, replacing.
#include "timeline_test_support.h"

#include <nlohmann/json.hpp>

#include "engine/base/trace.h"
#include "platform/reflect.h"
#include "platform/time.h"

namespace timelinetest {
namespace {

using ::testing::ElementsAre;

// One second; "Crate" is active over its second half.
constexpr const char* kOneSecond = R"({"duration": 1, "tracks": [
  {"name": "Crate", "type": "activation", "postPlayback": "leaveAsIs", "clips": [{"start": 0.5, "duration": 0.5}]},
  {"name": "Signals", "type": "signal",
   "markers": [{"time": 1, "component": "TimelineProbe", "op": "Note", "arg": "end marker"}]}]})";

// Shared set-up: a director on the one-second timeline, with the crate and the probe bound. The
// probe's notes collect both the end marker and the stop events, so one list shows their order.
class DirectorTest : public TimelineTest {
 protected:
  DirectorTest()
      : director(Director(Timeline(kOneSecond))), crate(Object("Crate")), probe(Probe("Probe")) {
    Bind(director, "Crate", crate);
    Bind(director, "Signals", probe.gameObject());
    // Records the state and the crate as they are while the listener runs, which shows what was
    // already settled when the stop was announced. Capturing this lets it read the fixture's
    // members.
    director.AddStoppedListener([this](PlayableDirector& d) {
      probe.Note("stopped at state " + std::to_string(static_cast<int>(d.state())) + ", crate " +
                 (crate.activeSelf() ? "active" : "inactive"));
    });
  }

  PlayableDirector& director;
  GameObject& crate;
  TimelineProbe& probe;
};

// 30 frames make half a second, so a frame is 1/60 s. At half scale the next 10 frames add 10/60/2
// = 0.083 s, ending near 0.583 s.
TEST_F(DirectorTest, AdvancesByScaledTimeFromTheFrameAfterPlay) {
  director.Play();
  EXPECT_EQ(director.state(), PlayState::Playing);
  EXPECT_EQ(director.time(), 0.0);
  Frames(30);
  EXPECT_NEAR(director.time(), 0.5, 1e-6);
  Time::setTimeScale(0.5f);
  Frames(10);
  EXPECT_NEAR(director.time(), 0.5 + 10 * kFrame / 2, 1e-6);
}

TEST_F(DirectorTest, TimeScaleZeroFreezesIt) {
  director.Play();
  Frames(12);
  Time::setTimeScale(0.0f);
  // The time is read only after one frame at scale 0, so the test does not depend on whether that
  // first frame still moves the clock.
  Frames(1);
  const double frozen = director.time();
  Frames(120);
  EXPECT_EQ(director.time(), frozen);
  EXPECT_EQ(director.state(), PlayState::Playing);
}

// After 59 frames the time is 59/60 = 0.983 s, inside the crate's clip from 0.5 s to 1 s. The 60th
// frame reaches the end, and stopping puts the time back to 0. The extra frames show that neither
// marker nor stop is repeated.
TEST_F(DirectorTest, ReachingTheEndEvaluatesTheEndThenStops) {
  director.Play();
  Frames(59);
  EXPECT_TRUE(crate.activeSelf());
  Frames(1);
  // The end marker fires and the crate's clip is over before the stop is told.
  EXPECT_THAT(probe.notes, ElementsAre("end marker", "stopped at state 0, crate inactive"));
  EXPECT_EQ(director.state(), PlayState::Stopped);
  EXPECT_EQ(director.time(), 0.0);
  Frames(5);
  EXPECT_EQ(probe.notes.size(), 2u);
}

// A stop is told both to code listeners and to the stopped event list, listeners first. 40 frames
// reach 0.667 s, so the crate is active, and leaveAsIs keeps it so. The second Stop finds nothing
// playing and adds no note.
TEST_F(DirectorTest, StopEndsThePlayOnceWithBothEvents) {
  // Object needs the leading :: because the unqualified name here is the helper that makes game
  // objects. The operation starts as null and is looked up on the owner type in the next
  // statement, before the binding is added.
  EventList::Binding note{Handle<::Object>(&probe), engine::FindType("TimelineProbe"), nullptr,
                          std::make_shared<std::string>("stopped event")};
  note.operation = note.owner_type->FindOperation("Note");
  director.stopped.Add(note);
  director.Play();
  Frames(40);
  director.Stop();
  director.Stop();
  EXPECT_THAT(probe.notes, ElementsAre("stopped at state 0, crate active", "stopped event"));
  EXPECT_EQ(director.time(), 0.0);
  Frames(60);
  EXPECT_EQ(probe.notes.size(), 2u);
}

// 0.75 s lies in the crate's active half and 0.25 s before it. The crate is checked with no frame
// in between, so setTime itself must evaluate. Play then goes on from the new time.
TEST_F(DirectorTest, SetTimeJumpsAndEvaluatesThereAtOnce) {
  director.Play();
  director.setTime(0.75);
  EXPECT_EQ(director.time(), 0.75);
  EXPECT_TRUE(crate.activeSelf());
  Frames(1);
  EXPECT_NEAR(director.time(), 0.75 + kFrame, 1e-6);
  director.setTime(0.25);
  EXPECT_FALSE(crate.activeSelf());
}

// Jumping to or past the end leaves the director playing at 1 s. The stop comes with the next
// frame, not from inside setTime.
TEST_F(DirectorTest, SetTimeIsClampedToTheTimeline) {
  director.Play();
  director.setTime(-3.0);
  EXPECT_EQ(director.time(), 0.0);
  director.setTime(25.0);
  EXPECT_EQ(director.time(), 1.0);
  EXPECT_EQ(director.state(), PlayState::Playing);
  Frames(1);
  EXPECT_EQ(director.state(), PlayState::Stopped);
}

TEST_F(DirectorTest, SetTimeOnAStoppedDirectorIsIgnoredWithAWarning) {
  director.setTime(0.5);
  EXPECT_EQ(director.time(), 0.0);
  EXPECT_THAT(log.warnings(), ElementsAre("PlayableDirector on 'Director': time set while stopped is ignored"));
}

// The 30 frames spent paused add nothing: 10 frames before and 10 after give 20 in total. The last
// Play must neither restart the clock nor advance it.
TEST_F(DirectorTest, PauseHoldsTheTimeAndPlayOrResumeGoOn) {
  director.Play();
  Frames(10);
  director.Pause();
  EXPECT_EQ(director.state(), PlayState::Paused);
  Frames(30);
  EXPECT_NEAR(director.time(), 10 * kFrame, 1e-6);
  director.Play();  // playing the asset that is paused resumes it
  Frames(10);
  EXPECT_NEAR(director.time(), 20 * kFrame, 1e-6);
  director.Play();  // and while it plays, carries on
  EXPECT_NEAR(director.time(), 20 * kFrame, 1e-6);
}

// The old play is stopped at 40/60 s, and its listener runs once, before the new asset starts from
// time 0 with its own duration.
TEST_F(DirectorTest, PlayingAnotherAssetEndsTheCurrentPlayFirst) {
  TimelineAsset* other = Timeline(R"({"duration": 4, "tracks": []})", "other");
  director.Play();
  Frames(40);
  director.Play(other);
  EXPECT_THAT(probe.notes, ElementsAre("stopped at state 0, crate active"));
  EXPECT_EQ(director.playableAsset, other);
  EXPECT_EQ(director.state(), PlayState::Playing);
  EXPECT_EQ(director.duration(), 4.0);
  EXPECT_EQ(director.time(), 0.0);
}

// The single note is the fixture listener's, so disabling the game object goes through the same
// stop event as calling Stop.
TEST_F(DirectorTest, DisablingTheDirectorStopsIt) {
  director.Play();
  Frames(10);
  director.gameObject().SetActive(false);
  EXPECT_EQ(director.state(), PlayState::Stopped);
  EXPECT_EQ(probe.notes.size(), 1u);
}

TEST_F(DirectorTest, ARemovedListenerIsNotCalled) {
  int calls = 0;
  const int id = director.AddStoppedListener([&calls](PlayableDirector&) { ++calls; });
  director.RemoveStoppedListener(id);
  director.Play();
  director.Stop();
  EXPECT_EQ(calls, 0);
}

TEST_F(DirectorTest, PlayOnAwakePlaysInTheStartHook) {
  // A second director on the fixture's asset. The flag is set after the director is made and still
  // takes effect, because it is read when the first frame runs the start hook.
  PlayableDirector& awake = Director(director.playableAsset);
  awake.playOnAwake = true;
  EXPECT_EQ(awake.state(), PlayState::Stopped);
  Frames(1);
  EXPECT_EQ(awake.state(), PlayState::Playing);
}

TEST_F(DirectorTest, PlayWithoutAnAssetWarnsAndStaysStopped) {
  PlayableDirector& empty = Director(nullptr);
  empty.Play();
  EXPECT_EQ(empty.state(), PlayState::Stopped);
  EXPECT_THAT(log.warnings(), ElementsAre("PlayableDirector on 'Director' has no timeline to play"));
}

TEST_F(DirectorTest, EachPlayIsTracedWhenItBeginsAndEnds) {
  std::vector<nlohmann::json> lines;
  // The sink holds lines by reference, so tracing must be disabled before the test returns and
  // lines is destroyed. The clock functions return fixed values to keep real time out of the
  // records.
  engine::trace::Enable([&lines](std::string_view line) { lines.push_back(nlohmann::json::parse(line)); },
                        engine::trace::Clock{[] { return 7LL; }, [] { return 0.0; }});
  director.Play();
  Frames(30);
  director.Stop();
  engine::trace::Disable();
  // One record for the play and one for the stop: the 30 frames between add none. The stop record
  // carries the time reached, 0.5 s, and not the 0 the director goes back to.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["ev"], "timeline");
  EXPECT_EQ(lines[0]["event"], "play");
  EXPECT_EQ(lines[0]["asset"], "test");
  EXPECT_EQ(lines[0]["object"], "Director");
  EXPECT_EQ(lines[0]["time"], 0);
  EXPECT_EQ(lines[1]["event"], "stop");
  EXPECT_NEAR(lines[1]["time"].get<double>(), 0.5, 1e-6);
}

// A play started during frame hooks first advances in the next frame.
class PlayInFrame : public Component {
 public:
  PlayableDirector* director = nullptr;

 protected:
  // Checking for Stopped keeps it from calling Play again while the director runs. With no
  // director set it does nothing.
  void OnFrame() override {
    if (director && director->state() == PlayState::Stopped) director->Play();
  }
};

// Play is called from a frame hook here, so the first frame must leave the time at 0 and only the
// second may add a frame's length.
TEST_F(DirectorTest, APlayStartedInAFrameFirstAdvancesInTheNext) {
  Object("Starter").AddComponent<PlayInFrame>().director = &director;
  Frames(1);
  EXPECT_EQ(director.state(), PlayState::Playing);
  EXPECT_EQ(director.time(), 0.0);
  Frames(1);
  EXPECT_NEAR(director.time(), kFrame, 1e-6);
}

}  // namespace
}  // namespace timelinetest
