// A malformed timeline is refused with its file and the place of the fault;
// a well-formed one reads as written.
#include "timeline_test_support.h"

#include "engine/timeline/timeline_data.h"
#include "support/case_names.h"

namespace timelinetest {
namespace {

// One malformed timeline: the whole file's text and the complete error it must give.
struct FaultCase {
  const char* name;
  const char* json;
  const char* message;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

// Joins the fixture that supplies LoadError with the parameter interface, since TimelineTest
// itself takes no parameter.
class TimelineFault : public TimelineTest, public ::testing::WithParamInterface<FaultCase> {};

// Compares the entire message, not a part of it, so a wrong index, path or wording fails the case.
// A reworded reader error therefore has to be changed in the table too.
TEST_P(TimelineFault, IsRefusedNamingFileAndPlace) {
  EXPECT_EQ(LoadError(GetParam().json), GetParam().message);
}

// Wraps track JSON in a 10 s timeline by joining adjacent string literals, so T must itself be a
// literal and cannot be a variable. T lands inside the list brackets, so it may hold several
// tracks separated by commas, as TwoTracksOfOneName does. The fixed 10 s is what the past-the-end
// cases exceed: a clip from 9 s lasting 2 s ends at 11 s, and a marker sits at 11 s.
#define TRACK(T) R"({"duration": 10, "tracks": [)" T "]}"

// Places in the messages count from 0: position[1][0] is the time of the second key. Two keys both
// at 1 s are refused, so times must strictly increase. Eases of 0.6 and 0.5 add up to 1.1 on a
// clip of 1 s. A marker without "component" has its operation looked up on GameObject.
// UnknownMarkerKey also names an operation, 'X', yet expects the complaint about 'repeat', so a
// marker's keys must be checked before its operation is resolved.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineFault,
    ::testing::Values(
        FaultCase{"NotAnObject", "[]", "timelines/test.json: expected a JSON object"},
        FaultCase{"UnknownTopKey", R"({"duration": 1, "tracks": [], "loop": true})",
                  "timelines/test.json: unknown key 'loop'"},
        FaultCase{"NoDuration", R"({"tracks": []})", "timelines/test.json: needs \"duration\" (seconds)"},
        FaultCase{"ZeroDuration", R"({"duration": 0, "tracks": []})",
                  "timelines/test.json: duration: expected seconds above 0, found 0"},
        FaultCase{"TracksNotAList", R"({"duration": 1, "tracks": {}})",
                  "timelines/test.json: tracks: expected a list of tracks"},
        FaultCase{"UnknownTrackType", TRACK(R"({"name": "A", "type": "wobble"})"),
                  "timelines/test.json: tracks[0].type: unknown track type 'wobble' (built in: activation, "
                  "animation, audio, signal, transform; or a type game code registers)"},
        FaultCase{"TrackWithoutName", TRACK(R"({"type": "activation"})"),
                  "timelines/test.json: tracks[0]: needs \"name\""},
        FaultCase{"TwoTracksOfOneName",
                  TRACK(R"({"name": "A", "type": "activation"}, {"name": "A", "type": "activation"})"),
                  "timelines/test.json: tracks[1].name: a second track named 'A'"},
        FaultCase{"KeyOfAnotherTrackType", TRACK(R"({"name": "A", "type": "activation", "markers": []})"),
                  "timelines/test.json: tracks[0]: unknown key 'markers'"},
        FaultCase{"UnknownClipKey",
                  TRACK(R"({"name": "A", "type": "activation", "clips": [{"start": 0, "duration": 1, "speed": 2}]})"),
                  "timelines/test.json: tracks[0].clips[0]: unknown key 'speed'"},
        FaultCase{"ClipWithoutDuration", TRACK(R"({"name": "A", "type": "activation", "clips": [{"start": 0}]})"),
                  "timelines/test.json: tracks[0].clips[0]: a clip needs \"start\" and \"duration\""},
        FaultCase{"NegativeStart",
                  TRACK(R"({"name": "A", "type": "activation", "clips": [{"start": -1, "duration": 1}]})"),
                  "timelines/test.json: tracks[0].clips[0].start: expected 0 or more, found -1"},
        FaultCase{"NegativeEaseIn",
                  TRACK(R"({"name": "A", "type": "activation", "clips": [{"start": 0, "duration": 1, "easeIn": -0.5}]})"),
                  "timelines/test.json: tracks[0].clips[0].easeIn: expected 0 or more, found -0.5"},
        FaultCase{"EasesLongerThanTheClip",
                  TRACK(R"({"name": "A", "type": "activation",
                            "clips": [{"start": 0, "duration": 1, "easeIn": 0.6, "easeOut": 0.5}]})"),
                  "timelines/test.json: tracks[0].clips[0]: easeIn + easeOut is longer than the clip's duration"},
        FaultCase{"ClipPastTheEnd",
                  TRACK(R"({"name": "A", "type": "activation", "clips": [{"start": 9, "duration": 2}]})"),
                  "timelines/test.json: tracks[0].clips[0]: the clip ends after the timeline's duration"},
        FaultCase{"StartNotANumber",
                  TRACK(R"({"name": "A", "type": "activation", "clips": [{"start": "0", "duration": 1}]})"),
                  "timelines/test.json: tracks[0].clips[0].start: expected a number, found \"0\""},
        FaultCase{"UnknownPostPlayback", TRACK(R"({"name": "A", "type": "activation", "postPlayback": "undo"})"),
                  "timelines/test.json: tracks[0].postPlayback: expected one of active, inactive, leaveAsIs, "
                  "revert, found \"undo\""},
        FaultCase{"TransformWithoutKeys", TRACK(R"({"name": "A", "type": "transform"})"),
                  "timelines/test.json: tracks[0]: keys neither \"position\" nor \"rotation\""},
        FaultCase{"KeyTimesGoingBack",
                  TRACK(R"({"name": "A", "type": "transform", "position": [[1, [0, 0, 0]], [1, [1, 0, 0]]]})"),
                  "timelines/test.json: tracks[0].position[1][0]: key times must increase"},
        FaultCase{"KeyWithTwoAxes", TRACK(R"({"name": "A", "type": "transform", "rotation": [[0, [0, 0]]]})"),
                  "timelines/test.json: tracks[0].rotation[0]: expected [seconds, [x, y, z]], found [0,[0,0]]"},
        FaultCase{"UnknownInterpolation",
                  TRACK(R"({"name": "A", "type": "transform", "interpolation": "cubic", "position": [[0, [0, 0, 0]]]})"),
                  "timelines/test.json: tracks[0].interpolation: expected one of linear, smooth, found \"cubic\""},
        FaultCase{"AnimationClipWithoutState",
                  TRACK(R"({"name": "A", "type": "animation", "clips": [{"start": 0, "duration": 1}]})"),
                  "timelines/test.json: tracks[0].clips[0]: needs \"state\""},
        FaultCase{"UnknownSound",
                  TRACK(R"({"name": "A", "type": "audio", "clips": [{"start": 0, "duration": 1, "sound": "boom"}]})"),
                  "timelines/test.json: tracks[0].clips[0].sound: no sound named 'boom' in sounds.json"},
        FaultCase{"SignalWithoutMarkers", TRACK(R"({"name": "A", "type": "signal"})"),
                  "timelines/test.json: tracks[0].markers: expected a list of markers"},
        FaultCase{"MarkerPastTheEnd",
                  TRACK(R"({"name": "A", "type": "signal", "markers": [{"time": 11, "op": "SetActive", "arg": true}]})"),
                  "timelines/test.json: tracks[0].markers[0].time: the marker is after the timeline's duration"},
        FaultCase{"MarkerOfAnUnknownComponent",
                  TRACK(R"({"name": "A", "type": "signal", "markers": [{"time": 1, "component": "Nope", "op": "Go"}]})"),
                  "timelines/test.json: tracks[0].markers[0].component: unknown component type 'Nope'"},
        FaultCase{"MarkerOfAnUnknownOperation",
                  TRACK(R"({"name": "A", "type": "signal", "markers": [{"time": 1, "op": "Explode"}]})"),
                  "timelines/test.json: tracks[0].markers[0].op: GameObject has no operation 'Explode'"},
        FaultCase{"MarkerMissingItsArgument",
                  TRACK(R"({"name": "A", "type": "signal", "markers": [{"time": 1, "op": "SetActive"}]})"),
                  "timelines/test.json: tracks[0].markers[0]: 'SetActive' needs an argument (bool)"},
        FaultCase{"MarkerArgumentOfTheWrongType",
                  TRACK(R"({"name": "A", "type": "signal", "markers": [{"time": 1, "op": "SetActive", "arg": 3}]})"),
                  "timelines/test.json: tracks[0].markers[0].arg: expected true or false, found 3"},
        FaultCase{"UnknownMarkerKey",
                  TRACK(R"({"name": "A", "type": "signal", "markers": [{"time": 1, "op": "X", "repeat": 2}]})"),
                  "timelines/test.json: tracks[0].markers[0]: unknown key 'repeat'"}),
    testing_support::ByName());

#undef TRACK

// The counterpart to the fault table: checks values that were written, a default that was left
// out, and the one thing the reader rearranges, the order of markers.
TEST_F(TimelineTest, AWellFormedTimelineReadsAsWritten) {
  // The markers are written with 5 s ahead of 2 s on purpose, and with different arguments, so
  // that the checks at the end can tell sorted from unsorted.
  TimelineAsset* asset = Timeline(R"({"duration": 8, "tracks": [
      {"name": "Crate", "type": "activation", "postPlayback": "leaveAsIs",
       "clips": [{"start": 1, "duration": 2, "easeIn": 0.5}]},
      {"name": "Signals", "type": "signal",
       "markers": [{"time": 5, "op": "SetActive", "arg": false}, {"time": 2, "op": "SetActive", "arg": true}]}]})");
  // Ends the test here if loading failed, since every later check goes through this pointer.
  ASSERT_NE(asset, nullptr);
  // The asset is named after its file without folder or extension: timelines/test.json gives
  // "test".
  EXPECT_EQ(asset->name(), "test");
  // Exact comparison works for these numbers because 8, 0.5 and 2 have exact binary forms. A value
  // such as 0.1 compared against a float would need a tolerance.
  EXPECT_EQ(asset->duration(), 8.0);
  // Unlike markers, tracks stay in the order the file lists them, which the indexes 0 and 1 used
  // below depend on.
  EXPECT_THAT(asset->trackNames(), testing::ElementsAre("Crate", "Signals"));
  // A reference into the asset's own data, not a copy, so it is good only while the asset lives.
  const engine::TrackData& crate = asset->data().tracks[0];
  EXPECT_EQ(crate.post_playback, engine::PostPlayback::LeaveAsIs);
  // The size is asserted, not just expected, because indexing an empty vector on the next line
  // would be undefined behaviour.
  ASSERT_EQ(crate.clips.size(), 1u);
  EXPECT_EQ(crate.clips[0].ease_in, 0.5);
  // The clip gives no easeOut, so this checks the default of 0, meaning no ramp at the clip's end.
  EXPECT_EQ(crate.clips[0].ease_out, 0.0);
  // Markers are kept in time order.
  const engine::TrackData& signals = asset->data().tracks[1];
  ASSERT_EQ(signals.markers.size(), 2u);
  EXPECT_EQ(signals.markers[0].time, 2.0);
  // The argument is stored without its type, so the cast must match what the operation takes, and
  // SetActive takes a bool. Finding true here shows that the argument moved along with its marker
  // when the 2 s one was put first.
  EXPECT_EQ(*static_cast<const bool*>(signals.markers[0].argument.get()), true);
}

}  // namespace
}  // namespace timelinetest
