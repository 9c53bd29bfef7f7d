// Cutscenes played on the director: which timeline the hub picks, skipping,
// the subtitle track's label, and the hub registered again with each scene.
#include <gmock/gmock.h>

#include <fstream>
#include <string>

#include "engine/core/content/library.h"
#include "engine/timeline/timeline_test_support.h"
#include "game/level/level_world.h"
#include "level/TimelineController.h"
#include "level/TimelineEvents.h"
#include "level/TimelineManager.h"
#include "platform/scenes.h"
#include "platform/timeline.h"
#include "platform/ui.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace level_tests {
namespace {

// The cutscene's root object is active for the whole timeline.
constexpr const char* kLong = R"({"duration": 20, "tracks": [
    {"name": "Cutscene", "type": "activation", "clips": [{"start": 0, "duration": 20}]}]})";
// Names its track "Cutscene" as the long timeline does, so the fixture can bind the same root
// object to both with one call per asset.
constexpr const char* kShort = R"({"duration": 5, "tracks": [
    {"name": "Cutscene", "type": "activation", "clips": [{"start": 0, "duration": 5}]}]})";
// "Gate" fades out over its whole 10 s, "Drop" fades in over 2.5 s from 5 s,
// "Last" is a plain clip after a gap.
constexpr const char* kSubtitles = R"({"duration": 20, "tracks": [
    {"name": "Subtitles", "type": "SubtitleTrack", "clips": [
      {"start": 0, "duration": 10, "easeOut": 10, "fields": {"subtitleText": "Gate"}},
      {"start": 5, "duration": 10, "easeIn": 2.5, "fields": {"subtitleText": "<b>Drop</b>"}},
      {"start": 16, "duration": 2, "fields": {"subtitleText": "Last"}}]}]})";

// Wires a hub, a director and a cutscene root together as a scene would. Playing a timeline
// switches the root on through its activation track, and the root's TimelineEvents then changes
// the screen through the hub.
class Cutscenes : public LevelWorld {
 protected:
  Cutscenes() {
    // The timelines are loaded first because Asset() finds them by name, and the list and the
    // bindings below depend on it.
    context.WithTimelines(
        timelinetest::LoadTimelines({{"long", kLong}, {"short", kShort}, {"subtitles", kSubtitles}}));
    // The bars and the skip button begin hidden and the HUD begins shown, so a later change to
    // them comes from the cutscene or the test.
    hub.CinematicBars = &Object("CinematicBars", false);
    hub.SkipButton = &Object("SkipButton", false);
    hub.GamePlayUI = &Object("GamePlayUI");
    hub.playableDirector = &director;
    // The order matters to the pick tests: index 0 is the long timeline and index 1 the short one.
    // The subtitle timeline stays out of the list and is played directly.
    hub.Custscens = {Asset("long"), Asset("short")};
    // A binding belongs to one asset, so the activation track of both timelines has to be given
    // the same root.
    for (const char* name : {"long", "short"}) director.SetBinding(Asset(name), "Cutscene", &cutscene);
    // Plays the part of the content's own event: when the cutscene ends, the hub is told that
    // skipping is off, which hides the button.
    Bind(events.OnTimelineEnd, hub, "SkipButtonHadler", false);
  }

  // Comparisons against playableAsset are by pointer, so this lookup has to return the same asset
  // for the same name throughout a test.
  static TimelineAsset* Asset(const char* name) { return engine::FindTimeline(name); }

  TimelineManager& hub = Object("TimelineManager").AddComponent<TimelineManager>();
  PlayableDirector& director = Object("Director").AddComponent<PlayableDirector>();
  // Starts inactive, so finding it active after a play call proves that the timeline switched it
  // on.
  GameObject& cutscene = Object("Cutscene", false);
  // Members are built in the order they are declared, so this has to stay below the object it is
  // added to.
  TimelineEvents& events = cutscene.AddComponent<TimelineEvents>();
};

// An index handed to the hub and the name of the timeline expected on the director.
struct PickCase {
  const char* name;
  int index;
  const char* played;
};

class CutscenePick : public Cutscenes, public ::testing::WithParamInterface<PickCase> {};

// An index beyond the list falls back to the last entry: 5 with two entries plays index 1,
// "short". No frame runs before the checks, so the root is already active when the call returns.
TEST_P(CutscenePick, AnIndexPastTheListPlaysTheLast) {
  hub.PlayFromTimelines(GetParam().index);
  EXPECT_EQ(director.playableAsset, Asset(GetParam().played));
  EXPECT_EQ(director.state(), PlayState::Playing);
  EXPECT_TRUE(cutscene.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Indices, CutscenePick,
                         ::testing::Values(PickCase{"First", 0, "long"}, PickCase{"Second", 1, "short"},
                                           PickCase{"PastTheEnd", 5, "short"}),
                         testing_support::ByName());

TEST_F(Cutscenes, TheEnumerationPicksAsItsNumberDoes) {
  // Mode2 selects the entry at index 1, the short timeline.
  hub.PlayFromTimelines(Cutscene::Mode2);
  EXPECT_EQ(director.playableAsset, Asset("short"));
}

// A negative index is refused and not moved to the nearest entry, unlike one past the end. It is
// tried while the list still has entries, so the index alone is the cause.
TEST_F(Cutscenes, NoEntryForTheIndexPlaysNothingAndSaysSo) {
  hub.PlayFromTimelines(-1);
  hub.Custscens.clear();
  // With the list empty even index 0 has no entry, and there is no last one to fall back to.
  hub.PlayFromTimelines(0);
  EXPECT_EQ(director.state(), PlayState::Stopped);
  // One logged problem for each of the two refused calls.
  EXPECT_EQ(log.problems().size(), 2u);
}

// The trigger is given no hub, so it has to reach the registered one by itself.
TEST_F(Cutscenes, ATriggerAsksTheRegisteredHub) {
  TimelineController& trigger = Object("Trigger").AddComponent<TimelineController>();
  trigger.Cutscene = Cutscene::Mode2;
  trigger.Play();
  EXPECT_EQ(director.playableAsset, Asset("short"));
}

// The trigger's own asset is played without going through the hub's list, and the trigger keeps
// the director it was handed. The hub held that director from the fixture and still does.
TEST_F(Cutscenes, ATriggerPlaysItsOwnTimelineOnTheDirectorItIsGiven) {
  TimelineController& trigger = Object("Trigger").AddComponent<TimelineController>();
  trigger.OverideThisTimeline = Asset("long");
  trigger.PlayThisTimeline(&director);
  EXPECT_EQ(director.playableAsset, Asset("long"));
  EXPECT_EQ(trigger.playableDirector.get(), &director);
  EXPECT_EQ(hub.playableDirector.get(), &director);
}

TEST_F(Cutscenes, SkippingJumpsToJustBeforeTheEndAndTheCutsceneThenEndsAsUsual) {
  hub.PlayFromTimelines(0);
  // Shown first, so that finding the button hidden after the skip means something.
  hub.SkipButtonHadler(true);
  Seconds(3.0);
  hub.SkipCutscene();
  // The skip lands 0.1 s before the end of the 20 s timeline, wherever it was asked for; here the
  // clock stood near 3 s.
  EXPECT_NEAR(director.time(), 19.9, 1e-6);
  EXPECT_FALSE(hub.CinematicBars->activeSelf()) << "at once";
  EXPECT_FALSE(hub.SkipButton->activeSelf()) << "at once";
  EXPECT_TRUE(cutscene.activeSelf()) << "still in the cutscene";
  EXPECT_FALSE(hub.GamePlayUI->activeSelf());

  // The clock goes from 19.9 to about 19.95, still inside the activation clip.
  Seconds(0.05);
  EXPECT_TRUE(cutscene.activeSelf()) << "the last 0.1 s still plays";
  // About 20.05, past the end: the director stops, the root goes inactive, and its TimelineEvents
  // brings the HUD back.
  Seconds(0.1);
  EXPECT_EQ(director.state(), PlayState::Stopped);
  EXPECT_FALSE(cutscene.activeSelf());
  EXPECT_TRUE(hub.GamePlayUI->activeSelf());
}

// --- subtitles -------------------------------------------------------------------

struct SubtitleCase {
  const char* name;
  double time;
  const char* text;
  // The label's expected opacity, which is the blend weight of the clip shown.
  float alpha;
};

class Subtitles : public Cutscenes {
 protected:
  // The label shown at `time` of the subtitle timeline.
  void ShowAt(double time) {
    // The track is bound to the label's object; the Text is a component on it.
    director.SetBinding(Asset("subtitles"), "Subtitles", &label.gameObject());
    director.Play(Asset("subtitles"));
    // Paused so the time stays where it is put. No frame runs before the checks, so setting the
    // time is what updates the label.
    director.Pause();
    director.setTime(time);
  }

  Text& label = NewText("SubtitleLabel");
};

class SubtitleAt : public Subtitles, public ::testing::WithParamInterface<SubtitleCase> {};

// The clip's text is passed on with its markup untouched, and the colour is made white with the
// clip's weight as alpha.
TEST_P(SubtitleAt, TheLabelShowsTheLastClipWithWeightAtThatWeight) {
  // The track writes only to labels that allow rich text, so without this line the label would
  // keep its old text.
  label.richText = true;
  ShowAt(GetParam().time);
  EXPECT_EQ(label.text(), GetParam().text);
  EXPECT_NEAR(label.color.a, GetParam().alpha, 1e-5);
  EXPECT_EQ(label.color.r, 1.0f);
  EXPECT_EQ(label.color.g, 1.0f);
  EXPECT_EQ(label.color.b, 1.0f);
}

// Gate at 2 s has 8 of its 10 s fade left, 0.8. Drop is 2 s into its 2.5 s fade at 7 s, 0.8, and
// 0.5 s into it at 5.5 s, 0.2, where Gate would still have 0.45 but is passed over. Drop ends at
// 15 s and Last covers 16 to 18 s, so 15.5 s falls in the gap.
INSTANTIATE_TEST_SUITE_P(
    Times, SubtitleAt,
    ::testing::Values(SubtitleCase{"OneClipFadingOut", 2.0, "Gate", 0.8f},
                      SubtitleCase{"OverlapShowsTheLaterClip", 7.0, "<b>Drop</b>", 0.8f},
                      SubtitleCase{"OverlapShowsTheLaterClipEvenWhenFainter", 5.5, "<b>Drop</b>", 0.2f},
                      SubtitleCase{"BetweenClipsEmptyAndClear", 15.5, "", 0.0f},
                      SubtitleCase{"AfterTheGap", 17.0, "Last", 1.0f}),
    testing_support::ByName());

TEST_F(Subtitles, ALabelWithoutRichTextIsLeftAsItIs) {
  // Both values differ from what the track would write at 7 s, which is white text at 0.8, so any
  // write would show.
  label.setText("Mission");
  label.color = Color::red();
  ShowAt(7.0);
  EXPECT_EQ(label.text(), "Mission");
  EXPECT_EQ(label.color.r, 1.0f);
  EXPECT_EQ(label.color.g, 0.0f);
  EXPECT_EQ(label.color.a, 1.0f);
}

TEST_F(Subtitles, PlayingThroughFadesTheSubtitleInWithItsClip) {
  label.richText = true;
  director.SetBinding(Asset("subtitles"), "Subtitles", &label.gameObject());
  director.Play(Asset("subtitles"));
  // Drop began at 5 s, so its weight is about 0.4 here and about 0.8 one second later. Only the
  // rise is checked, not exact values.
  Seconds(6.0);
  EXPECT_EQ(label.text(), "<b>Drop</b>");
  const float early = label.color.a;
  Seconds(1.0);
  EXPECT_GT(label.color.a, early);
}

// --- the hub of each scene -----------------------------------------------------------

class HubPerScene : public LevelWorld {
 protected:
  HubPerScene() {
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the library is opened on this directory.
    std::ofstream(dir_.path() / "build.json") << R"({"scenes": ["GamePlay"]})";
    // Opening an output stream does not create directories, so this has to come before the scene
    // file is written.
    std::filesystem::create_directories(dir_.path() / "scenes");
    std::ofstream(dir_.path() / "scenes" / "GamePlay.json")
        << R"({"objects": [{"name": "TimelineManager", "components": [{"type": "TimelineManager"}]}]})";
    context.WithContent(std::make_unique<engine::ContentLibrary>(dir_.path()));
    // Gives the world the content's scene list and the function that builds a scene by its index;
    // the load below needs both.
    world.SetBuildList(engine::Content().buildList(),
                       [](engine::World& w, int i) { engine::BuildScene(w, engine::Content(), i); });
    world.LoadNow(0);
  }

 private:
  testing_support::TempDir dir_;
};

TEST_F(HubPerScene, EachLoadOfTheSceneRegistersItsOwnHub) {
  // Kept as a handle, not a pointer, so it can be asked after the reload whether its hub still
  // exists.
  const Handle<TimelineManager> first = TimelineManager::Instance();
  ASSERT_TRUE(first);
  SceneManager::LoadSceneAsync("GamePlay");
  Frames(2);
  EXPECT_FALSE(first) << "gone with its scene";
  // Reads the stored registration directly, because Instance() registers a hub it finds by
  // searching and would hide whether creation had done it.
  TimelineManager* second = TimelineManager::_Instance.get();
  ASSERT_NE(second, nullptr) << "registered when created";
  EXPECT_EQ(TimelineManager::Instance(), second);
  EXPECT_EQ(second->gameObject().name(), "TimelineManager");
}

}  // namespace
}  // namespace level_tests
