// The order of a component's hooks: created and enabled at once, start in
// the frame after, before any step or frame hook; activation cascades.
#include "core_test_support.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Long enough for exactly one fixed step in a fresh world.
constexpr double kOneStepFrame = 0.025;

// Picks the journal lines of one label. The dot is part of the prefix, so "New" does not match a
// label such as "Newer", and rfind from position 0 tests the start of the line only.
std::vector<std::string> LinesOf(const std::vector<std::string>& lines, const std::string& label) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (line.rfind(label + ".", 0) == 0) kept.push_back(line);
  }
  return kept;
}

class LifecycleTest : public WorldTest {
 protected:
  // A started hierarchy P > C > G, each with a Recorder.
  void MakeFamily() {
    parent = &GameObject::Create("P");
    child = &GameObject::Create("C");
    grandchild = &GameObject::Create("G");
    child->transform().SetParent(&parent->transform());
    grandchild->transform().SetParent(&child->transform());
    for (GameObject* o : {parent, child, grandchild}) o->AddComponent<Recorder>();
    // Lets all three components start, then drops the lines of the set-up, so that a test sees
    // just what it causes itself.
    Frame();
    TakeJournal();
  }

  // Null until MakeFamily has run; tests that build their own objects do not touch them.
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  GameObject* grandchild = nullptr;
};

TEST_F(LifecycleTest, CreatedAndEnabledRunInsideTheCallStartWaitsForTheNextFrame) {
  GameObject::Create("A").AddComponent<Recorder>();
  EXPECT_THAT(TakeJournal(), ElementsAre("A.Created", "A.Enabled"));

  // The first frame ends at 0.025 s and holds the step at 0.02; the second ends at 0.05 and holds
  // the one at 0.04. The start comes before even the fixed step.
  EXPECT_THAT(Frame(kOneStepFrame),
              ElementsAre("A.Start", "A.FixedStep", "A.Frame", "A.LateFrame"));
  EXPECT_THAT(Frame(kOneStepFrame), ElementsAre("A.FixedStep", "A.Frame", "A.LateFrame"));
}

TEST_F(LifecycleTest, ComponentsOfOneObjectRunInTheOrderTheyWereAdded) {
  GameObject& object = GameObject::Create("A");
  // Switched off before the components are added, so that no hook runs until both labels are set.
  // On an active object, created and enabled would be journalled inside AddComponent, too early
  // for the label.
  object.SetActive(false);
  object.AddComponent<Recorder>().label = "first";
  object.AddComponent<Recorder>().label = "second";
  object.SetActive(true);
  // Activation finishes one component before it turns to the next, whereas a frame runs all starts
  // before the first frame hook.
  EXPECT_THAT(TakeJournal(),
              ElementsAre("first.Created", "first.Enabled", "second.Created", "second.Enabled"));
  EXPECT_THAT(Only(Frame(), {"Start", "Frame"}),
              ElementsAre("first.Start", "second.Start", "first.Frame", "second.Frame"));
}

// Objects made during a frame's hooks run created/enabled at once and start
// in the next frame, still before their first step or frame hook.
class CreatedDuringHookTest : public WorldTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(CreatedDuringHookTest, StartsInTheNextFrameBeforeItsOwnHooks) {
  Recorder& maker = GameObject::Create("Maker").AddComponent<Recorder>();
  bool made = false;
  maker.then[GetParam()] = [&](Recorder&) {
    // The hook can run again, in another fixed step or in the second frame; without the guard
    // there would be several objects called New.
    if (made) return;
    made = true;
    GameObject::Create("New").AddComponent<Recorder>();
  };

  // 1/30 s frames hold at least one fixed step each.
  EXPECT_THAT(LinesOf(Frame(1.0 / 30), "New"), ElementsAre("New.Created", "New.Enabled"));
  // Without this, a hook that never fired could be mistaken for a fault in the new object's own
  // order.
  ASSERT_TRUE(made);
  const std::vector<std::string> next = LinesOf(Frame(1.0 / 30), "New");
  ASSERT_FALSE(next.empty());
  // Start has to come before the fixed steps as well, so the first line is checked and not merely
  // its place before the frame hook.
  EXPECT_EQ(next.front(), "New.Start");
  EXPECT_THAT(Only(next, {"Start"}), ElementsAre("New.Start"));
  // Fixed steps are left out because their number varies: the first frame of 1/30 s holds one, the
  // second two.
  EXPECT_THAT(Only(next, {"Frame", "LateFrame"}), ElementsAre("New.Frame", "New.LateFrame"));
}

INSTANTIATE_TEST_SUITE_P(Hooks, CreatedDuringHookTest,
                         ::testing::Values("FixedStep", "Frame", "LateFrame"), ByText());

TEST_F(LifecycleTest, DeactivatingAParentDisablesEachDescendantOnceAndReactivatingEnablesThem) {
  MakeFamily();
  parent->SetActive(false);
  // The cascade goes from the parent down. The child's own switch stays on; it is the state in the
  // hierarchy that changes.
  EXPECT_THAT(TakeJournal(), ElementsAre("P.Disabled", "C.Disabled", "G.Disabled"));
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());

  // Setting the value it already has must not run the hooks a second time.
  parent->SetActive(false);
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_THAT(Frame(), IsEmpty());

  parent->SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("P.Enabled", "C.Enabled", "G.Enabled"));
  // Coming back is not a new beginning: neither created nor start runs again.
  EXPECT_THAT(Only(Frame(), {"Start", "Created"}), IsEmpty());
}

TEST_F(LifecycleTest, AChildSwitchedOffByItselfStaysOffWhenItsParentReturns) {
  MakeFamily();
  child->SetActive(false);
  EXPECT_THAT(TakeJournal(), ElementsAre("C.Disabled", "G.Disabled"));
  parent->SetActive(false);
  // Child and grandchild are already off, so the parent's change reaches no hook of theirs.
  EXPECT_THAT(TakeJournal(), ElementsAre("P.Disabled"));
  parent->SetActive(true);
  // The child's own switch is still off and shields the grandchild too, though that one was never
  // switched off itself.
  EXPECT_THAT(TakeJournal(), ElementsAre("P.Enabled"));
  EXPECT_FALSE(grandchild->activeInHierarchy());
  child->SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("C.Enabled", "G.Enabled"));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisablesAndBackEnables) {
  MakeFamily();
  GameObject& shelf = GameObject::Create("Shelf");
  shelf.SetActive(false);
  // A change of parent counts as a change of activation: the grandchild was live under its old
  // parent and is not under the shelf.
  grandchild->transform().SetParent(&shelf.transform());
  EXPECT_THAT(TakeJournal(), ElementsAre("G.Disabled"));
  grandchild->transform().SetParent(nullptr);
  EXPECT_THAT(TakeJournal(), ElementsAre("G.Enabled"));
}

TEST_F(LifecycleTest, AnObjectCreatedInactiveRunsItsCreatedHookOnFirstActivation) {
  GameObject& object = GameObject::Create("A");
  // Must come before AddComponent, which on an active object would run the created hook at once.
  object.SetActive(false);
  object.AddComponent<Recorder>();
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_THAT(Frame(), IsEmpty());

  object.SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("A.Created", "A.Enabled"));
  EXPECT_THAT(Only(Frame(), {"Start"}), ElementsAre("A.Start"));

  object.SetActive(false);
  object.SetActive(true);
  // The created hook belongs to the first activation; later ones bring just the enabled hook.
  EXPECT_THAT(TakeJournal(), ElementsAre("A.Disabled", "A.Enabled"));
}

TEST_F(LifecycleTest, AComponentUnderAnInactiveParentWaitsForTheParent) {
  GameObject& parent_object = GameObject::Create("P");
  parent_object.SetActive(false);
  GameObject& object = GameObject::Create("A");
  object.transform().SetParent(&parent_object.transform());
  // The object's own switch is on, but its parent is off, and that is enough to hold back the
  // created hook.
  object.AddComponent<Recorder>();
  EXPECT_THAT(TakeJournal(), IsEmpty());
  parent_object.SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("A.Created", "A.Enabled"));
}

TEST_F(LifecycleTest, ADisabledComponentGetsNoStartOrHooksUntilEnabled) {
  Recorder& recorder = GameObject::Create("A").AddComponent<Recorder>();
  recorder.setEnabled(false);
  // The component was live when added, so the first two hooks ran inside AddComponent, before it
  // could be disabled.
  EXPECT_THAT(TakeJournal(), ElementsAre("A.Created", "A.Enabled", "A.Disabled"));
  EXPECT_FALSE(recorder.isActiveAndEnabled());
  EXPECT_THAT(Frame(), IsEmpty());
  EXPECT_THAT(Frame(), IsEmpty());

  recorder.setEnabled(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("A.Enabled"));
  const std::vector<std::string> lines = Frame();
  ASSERT_FALSE(lines.empty());
  // The start that was held back is made up in the first frame after enabling, ahead of the other
  // hooks.
  EXPECT_EQ(lines.front(), "A.Start");
  EXPECT_THAT(Only(lines, {"Frame"}), ElementsAre("A.Frame"));
}

TEST_F(LifecycleTest, StartRunsOnceEvenWhenEnabledAgainBeforeIt) {
  Recorder& recorder = GameObject::Create("A").AddComponent<Recorder>();
  recorder.setEnabled(false);
  // Two enables before the first frame must not queue two starts, and a later round must not bring
  // the start back.
  recorder.setEnabled(true);
  EXPECT_THAT(Only(Frame(), {"Start"}), ElementsAre("A.Start"));
  recorder.setEnabled(false);
  recorder.setEnabled(true);
  EXPECT_THAT(Only(Frame(), {"Start"}), IsEmpty());
}

// The list of switches must not be empty, because the test reads its last entry. live_after is the
// component's switch combined with the object's activation, so the two can differ.
struct EnableCase {
  const char* name;
  bool object_active;
  std::vector<bool> switches;  // setEnabled calls in order
  std::vector<std::string> hooks;
  bool live_after;
};

void PrintTo(const EnableCase& c, std::ostream* out) { *out << c.name; }

class SetEnabledTest : public WorldTest, public ::testing::WithParamInterface<EnableCase> {};

TEST_P(SetEnabledTest, CallsTheHooksOfRealChangesOnly) {
  const EnableCase& c = GetParam();
  GameObject& object = GameObject::Create("A");
  Recorder& recorder = object.AddComponent<Recorder>();
  // Gets the start out of the way; the lines from this frame and from the activation below are
  // dropped before the switches are flipped.
  Frame();
  object.SetActive(c.object_active);
  TakeJournal();
  for (bool on : c.switches) recorder.setEnabled(on);
  EXPECT_EQ(TakeJournal(), c.hooks);
  EXPECT_EQ(recorder.isActiveAndEnabled(), c.live_after);
  // The component's own switch follows the last call even on an inactive object, where no hook
  // runs: that case ends enabled but not live.
  EXPECT_EQ(recorder.enabled(), c.switches.back());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetEnabledTest,
    ::testing::Values(EnableCase{"Off", true, {false}, {"A.Disabled"}, false},
                      EnableCase{"OffTwice", true, {false, false}, {"A.Disabled"}, false},
                      EnableCase{"OffOn", true, {false, true}, {"A.Disabled", "A.Enabled"}, true},
                      EnableCase{"OnWhileOn", true, {true}, {}, true},
                      EnableCase{"OnInactiveObject", false, {false, true}, {}, false}),
    ByName());

TEST_F(LifecycleTest, AComponentEnabledWhileItsObjectIsInactiveWakesWithTheObject) {
  GameObject& object = GameObject::Create("A");
  Recorder& recorder = object.AddComponent<Recorder>();
  recorder.setEnabled(false);
  object.SetActive(false);
  recorder.setEnabled(true);
  // Drops the earlier hooks, created among them, so a second created on waking would show.
  TakeJournal();
  object.SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("A.Enabled"));
  // No frame ran before the object was switched off, so the start is still owed and comes now.
  EXPECT_THAT(Only(Frame(), {"Start"}), ElementsAre("A.Start"));
}

}  // namespace
}  // namespace coretest
