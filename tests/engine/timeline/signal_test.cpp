// Signal markers call their operation once per play when time first reaches
// them: however far a frame steps, across a skip, never again after a jump back.
#include "timeline_test_support.h"

#include "platform/reflect.h"

namespace timelinetest {
namespace {

// Skips its director to 0.1 s before the end, as a skip button does.
class Skipper : public Component {
 public:
  PlayableDirector* director = nullptr;
  void Skip() { director->setTime(director->duration() - 0.1); }
};

}  // namespace
}  // namespace timelinetest

REFLECT_TYPE_NAMED(timelinetest::Skipper, "TimelineSkipper") { type.Operation("Skip", &timelinetest::Skipper::Skip); }

namespace timelinetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kMarkers = R"({"duration": 3, "tracks": [
  {"name": "Signals", "type": "signal", "markers": [
    {"time": 0.1, "component": "TimelineProbe", "op": "Note", "arg": "a"},
    {"time": 0.2, "component": "TimelineProbe", "op": "Note", "arg": "b"},
    {"time": 0.2, "component": "TimelineProbe", "op": "Note", "arg": "b2"},
    {"time": 1.5, "component": "TimelineProbe", "op": "Note", "arg": "c"},
    {"time": 2.5, "op": "SetActive", "arg": false}]}]})";

class SignalTest : public TimelineTest {
 protected:
  SignalTest() : director(Director(Timeline(kMarkers))), probe(Probe("Probe")) {
    Bind(director, "Signals", probe.gameObject());
  }

  PlayableDirector& director;
  TimelineProbe& probe;
};

TEST_F(SignalTest, AFrameThatStepsOverSeveralFiresEachOnceInOrder) {
  director.Play();
  Frames(1, 0.25);
  EXPECT_THAT(probe.notes, ElementsAre("a", "b", "b2"));
  Frames(3, 0.25);
  EXPECT_THAT(probe.notes, ElementsAre("a", "b", "b2"));
}

TEST_F(SignalTest, ASkipFiresWhatItJumpsOverAtOnce) {
  director.Play();
  Frames(1, 0.15);
  director.setTime(director.duration() - 0.1);
  EXPECT_THAT(probe.notes, ElementsAre("a", "b", "b2", "c"));
  // The marker on the object itself ran too: the scene is in its final state.
  EXPECT_FALSE(probe.gameObject().activeSelf());
  Frames(10);
  EXPECT_EQ(probe.notes.size(), 4u);
}

TEST_F(SignalTest, AJumpBackFiresNoneAndReplayingThePassageFiresNoneAgain) {
  director.Play();
  Frames(1, 0.25);
  director.setTime(0.0);
  Frames(1, 0.25);
  EXPECT_THAT(probe.notes, ElementsAre("a", "b", "b2"));
}

TEST_F(SignalTest, ANewPlayFiresThemAgain) {
  director.Play();
  Frames(1, 0.25);
  director.Stop();
  director.Play();
  Frames(1, 0.25);
  EXPECT_THAT(probe.notes, ElementsAre("a", "b", "b2", "a", "b", "b2"));
}

TEST_F(SignalTest, AMarkerAtZeroFiresAsPlayBegins) {
  PlayableDirector& at_zero = Director(Timeline(R"({"duration": 1, "tracks": [{"name": "S", "type": "signal",
      "markers": [{"time": 0, "component": "TimelineProbe", "op": "Note", "arg": "zero"}]}]})", "zero"));
  Bind(at_zero, "S", probe.gameObject());
  at_zero.Play();
  EXPECT_THAT(probe.notes, ElementsAre("zero"));
}

TEST_F(SignalTest, AnUnboundTrackDoesNothing) {
  director.SetBinding(director.playableAsset, "Signals", nullptr);
  director.Play();
  Frames(1, 0.3);
  EXPECT_THAT(probe.notes, IsEmpty());
}

// A marker that stops its own director ends the play on the spot: the markers
// after it in the same frame do not fire.
TEST_F(SignalTest, AMarkerThatStopsItsDirectorEndsThePlayThere) {
  PlayableDirector& stopping = Director(Timeline(R"({"duration": 2, "tracks": [
      {"name": "Stopper", "type": "signal", "markers": [{"time": 0.5, "component": "PlayableDirector", "op": "Stop"}]},
      {"name": "Later", "type": "signal",
       "markers": [{"time": 0.6, "component": "TimelineProbe", "op": "Note", "arg": "after the stop"}]}]})",
                                              "stopping"));
  Bind(stopping, "Stopper", stopping.gameObject());
  Bind(stopping, "Later", probe.gameObject());
  stopping.Play();
  Frames(1, 0.3);
  Frames(1, 0.3);
  EXPECT_EQ(stopping.state(), PlayState::Stopped);
  EXPECT_THAT(probe.notes, IsEmpty());
  EXPECT_THAT(log.problems(), IsEmpty());
}

// The jump's own evaluation brings every track to the new time; the frame's
// evaluation does not go on with the tracks after the marker at the old time.
TEST_F(SignalTest, ASkipFromAMarkerLeavesEveryTrackAtTheSkippedTime) {
  PlayableDirector& skipping = Director(Timeline(R"({"duration": 3, "tracks": [
      {"name": "Skip", "type": "signal", "markers": [{"time": 0.5, "component": "TimelineSkipper", "op": "Skip"}]},
      {"name": "Crate", "type": "activation", "clips": [{"start": 0, "duration": 1}]}]})",
                                              "skipping"));
  GameObject& crate = Object("Crate");
  Skipper& skipper = Object("Skipper").AddComponent<Skipper>();
  skipper.director = &skipping;
  Bind(skipping, "Skip", skipper.gameObject());
  Bind(skipping, "Crate", crate);
  skipping.Play();
  Frames(1, 0.3);
  Frames(1, 0.3);
  EXPECT_NEAR(skipping.time(), 2.9, 1e-9);
  EXPECT_FALSE(crate.activeSelf());
}

}  // namespace
}  // namespace timelinetest
