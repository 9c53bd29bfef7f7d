// A director's bindings are checked when content loads: each names a track
// of its timeline once, on an object carrying what that track drives.
#include "timeline_test_support.h"

#include "engine/animation/animation_test_support.h"
#include "engine/animation/controller_library.h"
#include "engine/base/content_error.h"
#include "support/case_names.h"

namespace timelinetest {
namespace {

using ::testing::HasSubstr;

// Holds one track of each kind, in an order the expected errors rely on: Pilot is tracks[1], and
// the unknown-track message lists the names as they stand here.
constexpr const char* kIntro = R"({"duration": 5, "tracks": [
  {"name": "Crate", "type": "activation", "clips": [{"start": 0, "duration": 1}]},
  {"name": "Pilot", "type": "animation", "clips": [{"start": 0, "duration": 1, "state": "Wave"}]},
  {"name": "Radio", "type": "audio", "clips": [{"start": 0, "duration": 1, "sound": "blip"}]},
  {"name": "Signals", "type": "signal", "markers": [{"time": 1, "component": "TimelineProbe", "op": "Note", "arg": "x"}]}]})";

// The missing Wave does no harm by itself. It becomes a fault only in the case that binds the
// Pilot track to this animator.
constexpr const char* kPilot = R"({"layers": [{"defaultState": "Idle", "states": {"Idle": {"length": 1}}}]})";

struct BindingCase {
  const char* name;
  // The director's fields after its "type"; the scene also holds "Crate" (a
  // plain object), "Pilot" (an animator playing a controller without Wave),
  // "Radio" (an audio source) and "Probe" (a TimelineProbe).
  const char* director;
  // Empty when the scene loads.
  const char* fault;
};

// GoogleTest prints a parameter through this function; without it a failure would show the
// struct's raw bytes.
void PrintTo(const BindingCase& c, std::ostream* out) { *out << c.name; }

class BindingCheck : public TimelineTest, public ::testing::WithParamInterface<BindingCase> {
 protected:
  // Both libraries are installed before a scene loads, because the scene refers to timelines and
  // controllers by name. The outro timeline has no tracks and serves as a playableAsset other than
  // the one being bound.
  BindingCheck() {
    engine::InstallTimelines(LoadTimelines({{"intro", kIntro}, {"outro", R"({"duration": 1, "tracks": []})"}}));
    engine::InstallAnimatorControllers(animtest::LoadControllers({{"pilot", kPilot}}));
  }
  // The installed libraries outlive the fixture unless they are cleared, so a later test would
  // otherwise find these.
  ~BindingCheck() override {
    engine::InstallAnimatorControllers(nullptr);
    engine::InstallTimelines(nullptr);
  }
};

TEST_P(BindingCheck, RefusesABindingThatCannotWork) {
  // The case's text is spliced in right after the director's type, inside the same JSON object, so
  // it must be a list of fields without braces around it.
  const std::string objects = std::string(R"([
      {"name": "Crate"},
      {"name": "Pilot", "components": [{"type": "Animator", "controller": "pilot"}]},
      {"name": "Radio", "components": [{"type": "AudioSource"}]},
      {"name": "Probe", "components": [{"type": "TimelineProbe"}]},
      {"name": "Director", "components": [{"type": "PlayableDirector", )") + GetParam().director + "}]}]";
  const std::string fault = GetParam().fault;
  // Both outcomes are checked. A scene that loads must have an empty fault, and a ContentError
  // must contain the fault's text. Any string contains the empty one, so a case that should load
  // but throws is matched against "no error expected" instead; that fails and prints the real
  // error.
  try {
    animtest::SceneFolder(objects).Load();
    EXPECT_EQ(fault, "") << "the scene loaded";
  } catch (const engine::ContentError& e) {
    EXPECT_THAT(e.what(), HasSubstr(fault.empty() ? "no error expected" : fault));
  }
}

// The first two cases load. One leaves Pilot unbound, which is no error. The other binds a track
// of intro while the director's asset is outro, so a binding is checked against the timeline it
// names and uses the playableAsset only when it names none. ATrackBoundTwice reaches intro once
// each way and still counts as a repeat. The expected texts include the path to the faulty field,
// with indexes from 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BindingCheck,
    ::testing::Values(
        BindingCase{"TracksBoundToWhatTheyDrive",
                    R"("playableAsset": "intro", "bindings": [{"track": "Crate", "object": "Crate"},
                       {"track": "Radio", "object": "Radio"}, {"track": "Signals", "object": "Probe"}])",
                    ""},
        BindingCase{"ABindingForAnotherTimelineOfTheDirector",
                    R"("playableAsset": "outro", "bindings": [{"timeline": "intro", "track": "Crate", "object": "Crate"}])",
                    ""},
        BindingCase{"AnUnknownTrack", R"("playableAsset": "intro", "bindings": [{"track": "Camera", "object": "Crate"}])",
                    "scenes/Main.json: Director > PlayableDirector.bindings[0].track: timelines/intro.json has no "
                    "track 'Camera' (tracks: Crate, Pilot, Radio, Signals)"},
        BindingCase{"ATrackBoundTwice",
                    R"("playableAsset": "intro", "bindings": [{"track": "Crate", "object": "Crate"},
                       {"timeline": "intro", "track": "Crate", "object": "Probe"}])",
                    "bindings[1]: track 'Crate' of timelines/intro.json is bound twice"},
        BindingCase{"NoTimelineAtAll", R"("bindings": [{"track": "Crate", "object": "Crate"}])",
                    "bindings[0]: names no \"timeline\", and the director has no playableAsset"},
        BindingCase{"NoObject", R"("playableAsset": "intro", "bindings": [{"track": "Crate", "object": null}])",
                    "bindings[0].object: binds no object"},
        BindingCase{"AnObjectThatIsNotThere",
                    R"("playableAsset": "intro", "bindings": [{"track": "Crate", "object": "Nobody"}])",
                    "bindings[0].object: no object at 'Nobody'"},
        BindingCase{"AnAudioTrackOnAnObjectWithoutASource",
                    R"("playableAsset": "intro", "bindings": [{"track": "Radio", "object": "Crate"}])",
                    "bindings[0].object: 'Crate' has no AudioSource for track 'Radio' of timelines/intro.json"},
        BindingCase{"AStateTheControllerLacks",
                    R"("playableAsset": "intro", "bindings": [{"track": "Pilot", "object": "Pilot"}])",
                    "bindings[0].object: animators/pilot.json has no state 'Wave' in layer 0, which "
                    "timelines/intro.json tracks[1].clips[0] plays"},
        BindingCase{"AMarkersComponentMissing",
                    R"("playableAsset": "intro", "bindings": [{"track": "Signals", "object": "Crate"}])",
                    "bindings[0].object: 'Crate' has no TimelineProbe, whose 'Note' a marker of track 'Signals' of "
                    "timelines/intro.json calls"},
        BindingCase{"AnUnknownTimeline", R"("playableAsset": "credits")", "no TimelineAsset named 'credits'"},
        BindingCase{"AWrapModeWeDoNotHave", R"("extrapolationMode": "Loop")", "expected one of None"}),
    testing_support::ByName());

}  // namespace
}  // namespace timelinetest
