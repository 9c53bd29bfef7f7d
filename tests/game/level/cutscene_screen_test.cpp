// The screen's cutscene mode (TimelineEvents), the hub's registration and its
// small operations, the timeline's scene changes (SignalsTimelines) and the
// character whose controller a cutscene takes away (TimelineHandler).
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/animation/controller_library.h"
#include "game/level/level_world.h"
#include "level/SignalsTimelines.h"
#include "level/TimelineEvents.h"
#include "level/TimelineHandler.h"
#include "level/TimelineManager.h"
#include "platform/reflect.h"
#include "support/case_names.h"

namespace level_tests {

// Bound into the cutscene's event lists: notes, at each call, which of the
// hub's screen objects are up.
class ScreenProbe : public Component {
 public:
  // One entry per call, in call order, so with both event lists bound the first is the start and
  // the second the end.
  std::vector<std::string> seen;
  // Reached by name through the reflection entry below, as content's event lists reach their
  // targets.
  void Look();
};

namespace {

using ::testing::ElementsAre;

// Gives the name only for an object that is set and active; an empty handle counts as not shown,
// so a hub with unset fields is no problem.
std::string Up(const Handle<GameObject>& object, const char* name) {
  return object && object->activeSelf() ? std::string(name) : std::string();
}

}  // namespace

// The parts are written in a fixed order with a trailing space after each, and the expected
// strings in the tests depend on both. With everything up the note would read "camera bars bar
// subtitles hud ".
void ScreenProbe::Look() {
  // Asked afresh at each call, so the note reflects the registration at the moment the event runs.
  TimelineManager* hub = TimelineManager::Instance();
  if (!hub) {
    seen.push_back("no hub");
    return;
  }
  std::string up;
  for (const std::string& part :
       {Up(hub->Camera, "camera "), Up(hub->CinematicBars, "bars "), Up(hub->SubtitleBar, "bar "),
        Up(hub->Subtitles, "subtitles "), Up(hub->GamePlayUI, "hud ")})
    up += part;
  seen.push_back(up);
}

// Makes Look available under its name; the Bind calls in the fixture refer to it that way.
REFLECT_TYPE_NAMED(level_tests::ScreenProbe, "ScreenProbe") {
  type.Operation("Look", &ScreenProbe::Look);
}

namespace {

// Drives the screen's cutscene mode without any timeline: switching the cutscene object on and off
// is what TimelineEvents reacts to.
class CutsceneScreen : public LevelWorld {
 protected:
  CutsceneScreen() {
    // Apart from the HUD all parts begin hidden, so a part named in the first note was raised by
    // the cutscene itself.
    hub.Camera = &Object("CutsceneCamera", false);
    hub.CinematicBars = &Object("CinematicBars", false);
    hub.SubtitleBar = &Object("SubtitleBar", false);
    hub.Subtitles = &Object("Subtitles", false);
    hub.GamePlayUI = &Object("GamePlayUI");
    hub.SkipButton = &Object("SkipButton", false);
    // Both lists call the same probe, which shows the state of the screen in the middle of the
    // change and not just after it.
    Bind(events.OnTimelineStart, probe, "Look");
    Bind(events.OnTimelineEnd, probe, "Look");
  }

  // Created before anything else adds a hub, so this is the one that registers; the tests that add
  // more hubs rely on it.
  TimelineManager& hub = Object("TimelineManager").AddComponent<TimelineManager>();
  ScreenProbe& probe = Object("Probe").AddComponent<ScreenProbe>();
  // Inactive as the scene keeps it until a cutscene begins.
  GameObject& cutscene = Object("Cutscene", false);
  // Added while its object is inactive, so adding it raises no event, and the first note comes
  // from the test's own switch.
  TimelineEvents& events = cutscene.AddComponent<TimelineEvents>();
};

TEST_F(CutsceneScreen, EnteringHidesTheHudAndRaisesTheStartEventsOnceTheBarsAreUp) {
  cutscene.SetActive(true);
  // "hud" is missing from the note: the HUD was already hidden and the four cutscene parts were
  // already up when the start events ran.
  EXPECT_THAT(probe.seen, ElementsAre("camera bars bar subtitles "));
  EXPECT_FALSE(hub.SkipButton->activeSelf()) << "the skip button is the content's to show";
}

TEST_F(CutsceneScreen, LeavingBringsTheHudBackAndRaisesTheEndEventsBeforeTheBarsGo) {
  cutscene.SetActive(true);
  cutscene.SetActive(false);
  // At the end events the subtitle parts are down and the HUD is back, while the camera and the
  // bars are still up. The checks below find those two gone once the switch returns.
  EXPECT_THAT(probe.seen, ElementsAre("camera bars bar subtitles ", "camera bars hud "));
  EXPECT_FALSE(hub.Camera->activeSelf());
  EXPECT_FALSE(hub.CinematicBars->activeSelf());
  EXPECT_TRUE(hub.GamePlayUI->activeSelf());
}

TEST_F(CutsceneScreen, WithoutAHubTheEventsStillRun) {
  // Both steps are needed. With the registration cleared alone, the next lookup would find the hub
  // still active in the scene and register it again.
  hub.gameObject().SetActive(false);
  TimelineManager::_Instance = nullptr;
  cutscene.SetActive(true);
  cutscene.SetActive(false);
  // TimelineEvents runs its lists even when there is no screen to change, so content bound to them
  // still gets its start and end.
  EXPECT_THAT(probe.seen, ElementsAre("no hub", "no hub"));
}

TEST_F(CutsceneScreen, TheSkipButtonFollowsWhetherTheCutsceneMayBeSkipped) {
  hub.SkipButtonHadler(true);
  EXPECT_TRUE(hub.SkipButton->activeSelf());
  hub.SkipButtonHadler(false);
  EXPECT_FALSE(hub.SkipButton->activeSelf());
}

// Only the first level under the root is switched off. A cutscene's inner objects keep their own
// flags, so they come back as they were when it is switched on again.
TEST_F(CutsceneScreen, SettingAllAssetsHidesEveryCutsceneButNotTheirRoot) {
  GameObject& all = Object("AllCutscenesAssets");
  hub.AllCutscenesAssets = &all;
  GameObject& dust = Object("Dust");
  GameObject& frost = Object("Frost");
  GameObject& prop = Object("Prop");
  dust.transform().SetParent(&all.transform());
  frost.transform().SetParent(&all.transform());
  // A grandchild of the root. It is hidden through its parent, but its own flag has to stay on.
  prop.transform().SetParent(&dust.transform());
  hub.SetAllTimeLineAssets();
  EXPECT_TRUE(all.activeSelf());
  EXPECT_FALSE(dust.activeSelf());
  EXPECT_FALSE(frost.activeSelf());
  EXPECT_TRUE(prop.activeSelf()) << "only the direct children";
}

// --- registration -------------------------------------------------------------

TEST_F(CutsceneScreen, TheFirstHubCreatedRegistersAndASecondDoesNot) {
  EXPECT_EQ(TimelineManager::Instance(), &hub);
  // A later hub neither takes over the registration nor is removed; it stays in the scene as a
  // spare.
  TimelineManager& second = Object("Second").AddComponent<TimelineManager>();
  EXPECT_EQ(TimelineManager::Instance(), &hub);
  EXPECT_FALSE(second.isDestroyed());
}

TEST_F(CutsceneScreen, ADestroyedRegistrationIsReplacedByAnActiveHubOfTheScene) {
  // Added before the spare, so a search that ignored whether a hub is active could come upon this
  // one.
  GameObject& inactive = Object("Inactive", false);
  inactive.AddComponent<TimelineManager>();
  TimelineManager& spare = Object("Spare").AddComponent<TimelineManager>();
  ::Object::DestroyNow(hub.gameObject());
  EXPECT_EQ(TimelineManager::Instance(), &spare);
  // The search result is stored, so the lookup changes the registration as well as answering.
  EXPECT_EQ(TimelineManager::_Instance.get(), &spare) << "registered by the lookup";
}

TEST_F(CutsceneScreen, NoActiveHubReadsAsNone) {
  ::Object::DestroyNow(hub.gameObject());
  // An inactive hub does not count, so the lookup gives null and callers have to expect that.
  Object("Inactive", false).AddComponent<TimelineManager>();
  EXPECT_EQ(TimelineManager::Instance(), nullptr);
}

// --- signals ------------------------------------------------------------------

class Signals : public LevelWorld {
 protected:
  // Objects are named by their number, for example "Barrel0" and "Barrel1", and all start in the
  // given state.
  std::vector<Handle<GameObject>> Group(const std::string& name, int count, bool active) {
    std::vector<Handle<GameObject>> group;
    for (int i = 0; i < count; ++i) group.emplace_back(&Object(name + std::to_string(i), active));
    return group;
  }
  // Reads through each handle, so the group passed in must hold no empty slot.
  static std::vector<bool> Active(const std::vector<Handle<GameObject>>& group) {
    std::vector<bool> active;
    for (const auto& object : group) active.push_back(object->activeSelf());
    return active;
  }

  SignalsTimelines& signals = Object("Signals").AddComponent<SignalsTimelines>();
};

// The start hides one list and shows the other; the end hides the pieces again and does not bring
// the whole barrels back into play. The third list is left alone by both calls.
TEST_F(Signals, TheBlastSwapsTheWholeBarrelsForTheirPiecesAndTheEndClearsThePieces) {
  signals.Barrels = Group("Barrel", 2, true);
  signals.BarrelsActivation = Group("Pieces", 2, false);
  signals.blast_deactivate = Group("Untouched", 1, true);
  signals.Barrels.emplace_back(nullptr);  // a slot content left empty
  signals.BlastStart();
  // Only the two real barrels are passed on, because the list now ends in the empty slot.
  EXPECT_THAT(Active({signals.Barrels[0], signals.Barrels[1]}), ElementsAre(false, false));
  EXPECT_THAT(Active(signals.BarrelsActivation), ElementsAre(true, true));
  signals.BlastEnd();
  EXPECT_THAT(Active(signals.BarrelsActivation), ElementsAre(false, false));
  EXPECT_THAT(Active(signals.blast_deactivate), ElementsAre(true));
}

TEST_F(Signals, TheParachutesOpenAndStayOpen) {
  signals.Parachute_Obj = Group("Parachute", 3, false);
  signals.ParachuteEnbling();
  // A second signal must not switch them off again: the operation shows and does not toggle.
  signals.ParachuteEnbling();
  EXPECT_THAT(Active(signals.Parachute_Obj), ElementsAre(true, true, true));
}

// --- the animated character -----------------------------------------------------

struct HandlerCase {
  const char* name;
  // The character's own flag; the one below is its parent's. Both have to be on for the character
  // to be active in the scene.
  bool self_active;
  bool parent_active;
  bool taken;  // whether a cutscene takes the controller away
};

class CutsceneCharacter : public LevelWorld {
 protected:
  // A character under a parent object, with its controller set before the handler is added. The
  // handler takes note of the controller when it is created, so the other order would leave it
  // nothing to give back.
  CutsceneCharacter() {
    GameObject& character = Object("Soldier");
    character.transform().SetParent(&parent.transform());
    animator = &character.AddComponent<Animator>();
    animator->setController(own);
    handler = &character.AddComponent<TimelineHandler>();
  }

  AnimatorController* own = engine::FindAnimatorController("soldier");
  GameObject& parent = Object("Squad");
  Animator* animator = nullptr;
  TimelineHandler* handler = nullptr;
};

class CharacterPlace : public CutsceneCharacter, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(CharacterPlace, TheControllerIsTakenOnlyFromACharacterActiveInTheScene) {
  // If the controller were missing, the taken and untouched cases would both read null and the
  // test would prove nothing.
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(handler->AnimatorController, own) << "remembered when created";
  handler->gameObject().SetActive(GetParam().self_active);
  parent.SetActive(GetParam().parent_active);
  handler->IsTimeLine(true);
  EXPECT_EQ(animator->controller(), GetParam().taken ? nullptr : own);
  // The log line goes together with taking the controller, so it must be missing when nothing is
  // taken.
  EXPECT_EQ(Logged("Null Animator"), GetParam().taken);
}

// Switching off either the character or its parent is enough to leave the controller in place.
INSTANTIATE_TEST_SUITE_P(
    Places, CharacterPlace,
    ::testing::Values(HandlerCase{"Active", true, true, true},
                      HandlerCase{"Inactive", false, true, false},
                      HandlerCase{"UnderAnInactiveParent", true, false, false}),
    testing_support::ByName());

TEST_F(CutsceneCharacter, TheEndOfTheCutsceneGivesTheOwnControllerBack) {
  handler->IsTimeLine(true);
  // The animator holds no controller at this point, so the one given back comes from what the
  // handler remembered.
  handler->IsTimeLine(false);
  EXPECT_EQ(animator->controller(), own);
}

TEST_F(CutsceneCharacter, ACharacterWithoutAnAnimatorIsLeftAlone) {
  // Has a handler but no Animator, so both calls have nothing to work on and must pass quietly.
  TimelineHandler& bare = Object("Crate").AddComponent<TimelineHandler>();
  bare.IsTimeLine(true);
  bare.IsTimeLine(false);
  EXPECT_FALSE(Logged("Null Animator"));
}

}  // namespace
}  // namespace level_tests
