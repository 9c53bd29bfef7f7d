// A track type written outside the engine, on its extension points: clip
// fields from the asset, one playable per clip with its behaviour, the mixer
// called each frame with the bound object and its inputs' weights.
#include "timeline_test_support.h"

#include <sstream>

#include "platform/reflect.h"
#include "support/case_names.h"

namespace timelinetest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Per-clip behaviour that writes its clip's start and end into a shared journal. Both callbacks
// dereference journal without a null check, so LineClip::CreatePlayable fills it in before the
// graph can call them.
class LineBehaviour : public PlayableBehaviour {
 public:
  std::string line;
  std::vector<std::string>* journal = nullptr;

  void OnBehaviourPlay(const Playable&, const FrameInfo&) override { journal->push_back("play " + line); }
  void OnBehaviourPause(const Playable&, const FrameInfo&) override { journal->push_back("pause " + line); }
};

// Shows, like a subtitle, the line of the last input with a weight above 0.
class LineMixer : public PlayableBehaviour {
 public:
  // playerData is the object bound to the track. The cast gives null for an unbound track, and the
  // early return then leaves no note at all, which is what the unbound test relies on.
  void ProcessFrame(const Playable& playable, const FrameInfo&, Object* playerData) override {
    auto* probe = dynamic_cast<TimelineProbe*>(playerData);
    if (!probe) return;
    std::ostringstream seen;
    for (int i = 0; i < playable.GetInputCount(); ++i) {
      const float weight = playable.GetInputWeight(i);
      if (weight <= 0.0f) continue;
      const auto* line = ScriptPlayable<LineBehaviour>(playable.GetInput(i)).GetBehaviour();
      // Dropping what an earlier input wrote makes the later clip win: at 7 s the text for "first"
      // is replaced by the one for "second".
      seen.str("");
      seen << line->line << " at " << weight;
    }
    // A note is added even when no input has weight, as an empty string, so the number of notes
    // equals the number of mixer calls that had a bound probe.
    probe->notes.push_back(seen.str());
  }
};

// Global because CreatePlayable receives only the graph and a game object, with no way to hand in
// a test's own journal. It outlives each test, so the fixture clears it.
std::vector<std::string> g_journal;

class LineClip : public PlayableAsset {
 public:
  std::string line;

  // Copies the clip's line, read from the asset's "fields", into a new behaviour, so the mixer can
  // read it back through the input playable.
  Playable CreatePlayable(PlayableGraph& graph, GameObject&) override {
    auto playable = ScriptPlayable<LineBehaviour>::Create(graph);
    playable.GetBehaviour()->line = line;
    playable.GetBehaviour()->journal = &g_journal;
    return playable;
  }
};

class LineTrack : public TrackAsset {
 public:
  // The input count must reach Create, since LineMixer walks GetInputCount() inputs to find the
  // clips.
  Playable CreateTrackMixer(PlayableGraph& graph, GameObject&, int inputCount) override {
    return ScriptPlayable<LineMixer>::Create(graph, inputCount);
  }
};

}  // namespace
}  // namespace timelinetest

using timelinetest::LineClip;
using timelinetest::LineTrack;
using timelinetest::TimelineProbe;
// "line" is the key accepted inside a clip's "fields", and "LineClip" is the name the field errors
// print. Changing either breaks the timelines or the expected messages below.
REFLECT_TYPE_NAMED(LineClip, "LineClip") { type.Field("line", &LineClip::line); }
REGISTER_TIMELINE_TRACK(LineTrack, LineClip, TimelineProbe);

namespace timelinetest {
namespace {

// At 7 s the first clip is at 0.3 on its way out, the second at 0.8 on its way in.
constexpr const char* kLines = R"({"duration": 20, "tracks": [{"name": "Lines", "type": "LineTrack", "clips": [
  {"start": 0, "duration": 10, "easeOut": 10, "fields": {"line": "first"}},
  {"start": 5, "duration": 10, "easeIn": 2.5, "fields": {"line": "second"}}]}]})";

// Binds the label before any test calls Play, so the evaluation that starts a play already finds
// the probe.
class CustomTrackTest : public TimelineTest {
 protected:
  CustomTrackTest() : director(Director(Timeline(kLines))), label(Probe("Label")) {
    g_journal.clear();
    Bind(director, "Lines", label.gameObject());
  }

  PlayableDirector& director;
  TimelineProbe& label;
};

// The weights come from the eases: at 7 s the second clip is (7 − 5) / 2.5 = 0.8, and at 3 s only
// the first runs, at (10 − 3) / 10 = 0.7. At 17 s both are over, the later one at 15 s, yet the
// mixer still runs and clears the text.
TEST_F(CustomTrackTest, TheMixerSeesEachOverlappingClipsOwnWeight) {
  director.Play();
  director.setTime(7.0);
  EXPECT_THAT(label.notes.back(), "second at 0.8");
  director.setTime(3.0);
  EXPECT_THAT(label.notes.back(), "first at 0.7");
  director.setTime(17.0);
  EXPECT_THAT(label.notes.back(), "");
}

TEST_F(CustomTrackTest, TheMixerRunsEveryFrameOfThePlay) {
  director.Play();
  Frames(10);
  // The evaluation that starts the play, then one per frame.
  EXPECT_EQ(label.notes.size(), 11u);
  director.Pause();
  Frames(10);
  EXPECT_EQ(label.notes.size(), 11u);
}

// The jump to 6 s passes the second clip's start at 5 s, and the one to 12 s passes the first's
// end at 10 s. The second lasts until 15 s, so pausing, resuming and stopping the director reach
// it alone.
TEST_F(CustomTrackTest, ClipBehavioursHearWhenTheirClipBeginsAndEnds) {
  director.Play();
  director.setTime(6.0);
  director.setTime(12.0);
  director.Pause();
  director.Resume();
  director.Stop();
  EXPECT_THAT(g_journal, ElementsAre("play first", "play second", "pause first", "pause second", "play second",
                                     "pause second"));
}

TEST_F(CustomTrackTest, AnUnboundTrackGivesTheMixerNoObject) {
  director.SetBinding(director.playableAsset, "Lines", nullptr);
  director.Play();
  Frames(3);
  EXPECT_TRUE(label.notes.empty());
}

// One bad value for a clip's "fields", as raw JSON text, and the message it must cause.
struct FieldFault {
  const char* name;
  const char* fields;
  const char* message;
};

void PrintTo(const FieldFault& c, std::ostream* out) { *out << c.name; }

class CustomClipFields : public TimelineTest, public ::testing::WithParamInterface<FieldFault> {};

TEST_P(CustomClipFields, AreValidatedLikeComponentFields) {
  // The case's JSON is spliced in as the value of "fields". The tail then closes the clip, the
  // clip list, the track, the track list and the timeline, in that order.
  const std::string json = std::string(R"({"duration": 2, "tracks": [{"name": "Lines", "type": "LineTrack",
      "clips": [{"start": 0, "duration": 1, "fields": )") + GetParam().fields + "}]}]}";
  EXPECT_THAT(LoadError(json), HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CustomClipFields,
    ::testing::Values(FieldFault{"UnknownField", R"({"lyric": "x"})",
                                 "timelines/test.json: tracks[0].clips[0].fields: LineClip has no field 'lyric'"},
                      FieldFault{"WrongType", R"({"line": 3})",
                                 "timelines/test.json: tracks[0].clips[0].fields.line: expected a text, found 3"},
                      FieldFault{"NotAnObject", R"("first")",
                                 "timelines/test.json: tracks[0].clips[0].fields: expected an object of field values"}),
    testing_support::ByName());

// A track type registered by game code is held to its own keys just as a built-in one is:
// "markers" belongs to signal tracks.
TEST_F(TimelineTest, ACustomTrackRefusesKeysItDoesNotHave) {
  EXPECT_EQ(LoadError(R"({"duration": 2, "tracks": [{"name": "Lines", "type": "LineTrack", "markers": []}]})"),
            "timelines/test.json: tracks[0]: unknown key 'markers'");
}

}  // namespace
}  // namespace timelinetest
