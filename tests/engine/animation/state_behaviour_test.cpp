// Behaviours attached to states: when their enter and exit callbacks run,
// their content fields, one instance per animator, and callbacks that act on
// the animator or fail.
#include <stdexcept>
#include <string>
#include <vector>

#include "animation_test_support.h"
#include "engine/base/trace.h"
#include "platform/reflect.h"
#include "platform/sequence.h"
#include "platform/time.h"

namespace animtest {

// "what label state t=normalised @frame", in call order.
std::vector<std::string>& Calls() {
  // Built on the first call and then shared by every probe, hook and test in the program, so
  // entries outlive the test that made them unless someone empties the list.
  static std::vector<std::string> calls;
  return calls;
}

void Note(const std::string& what) {
  // The frame number is read when the note is made, so an entry shows the frame a callback really
  // ran in, not the one it was asked for in.
  Calls().push_back(what + " @" + std::to_string(Time::frameCount()));
}

// Writes each callback it gets into the shared log. Its public members are filled from the
// "fields" object of a controller's JSON, and a member left out there keeps the default given
// here.
class Probe : public StateMachineBehaviour {
 public:
  std::string label = "probe";
  // When set, entering plays this state.
  std::string playOnEnter;
  // The throw comes before the note, so a failing probe leaves no entry in the log.
  bool throwOnEnter = false;

  void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layer) override {
    if (throwOnEnter) throw std::runtime_error("probe failed");
    // The count goes up inside this expression: the first entry adds nothing, and from the second
    // on the same instance the line ends in " again".
    Note("enter " + label + " " + info.name() + " t=" + Short(info.normalizedTime()) + " layer " +
         std::to_string(layer) + (++entries_ > 1 ? " again" : ""));
    // Noted first, so the entry is in the log even when the callback goes on to ask for another
    // state.
    if (!playOnEnter.empty()) animator.Play(playOnEnter);
  }
  void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override {
    Note("exit " + label + " " + info.name() + " t=" + Short(info.normalizedTime()));
  }

 private:
  // Keeps the point and two decimals of the six that to_string prints. It cuts and does not round,
  // so 31/60 = 0.516667 reads "0.51" and 1/60 reads "0.01".
  static std::string Short(float t) {
    std::string text = std::to_string(t);
    return text.substr(0, text.find('.') + 3);
  }

  int entries_ = 0;
};

}  // namespace animtest

// The quoted name is what "type" refers to in the controllers below, and the field names are the
// keys of "fields"; renaming one here means changing the JSON strings too.
REFLECT_BEHAVIOUR_NAMED(animtest::Probe, "AnimTestProbe") {
  type.Field("label", &animtest::Probe::label)
      .Field("playOnEnter", &animtest::Probe::playOnEnter)
      .Field("throwOnEnter", &animtest::Probe::throwOnEnter);
}

namespace animtest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Notes its frame and late hooks, and a sequence resuming every frame.
class FrameOrder : public Component {
 public:
  // Runs inside the frame hook, after "frame" is noted, so a test can act on the animator in the
  // middle of a frame.
  std::function<void()> onFrame;

 protected:
  void OnStart() override { StartSequence(EveryFrame()); }
  void OnFrame() override {
    Note("frame");
    if (onFrame) onFrame();
  }
  void OnLateFrame() override { Note("late"); }

 private:
  // Waits before its first note, so starting it logs nothing; each later resumption adds one
  // entry.
  Sequence EveryFrame() {
    while (true) {
      co_await NextFrame();
      Note("sequence");
    }
  }
};

class BehaviourTest : public AnimatorTest {
 protected:
  // Drops what an earlier test in the same process left in the shared log.
  BehaviourTest() { Calls().clear(); }
  // Moving into the returned vector leaves the log empty, so each call gives only what came since
  // the last one. Calling it and ignoring the result is how tests discard their warm-up frames.
  std::vector<std::string> TakeCalls() { return std::move(Calls()); }
};

// A loops, so only "Go" or Play leaves it. B carries two probes to show that behaviours run in the
// order they are listed, and its exit time of 1 starts a 0.1 s crossfade into Fade.
constexpr const char* kProbed = R"({
  "parameters": {"Go": {"type": "trigger"}},
  "layers": [{"defaultState": "A",
    "states": {"A": {"length": 1, "loop": true, "behaviours": [{"type": "AnimTestProbe", "fields": {"label": "a"}}]},
               "B": {"length": 0.5, "behaviours": [{"type": "AnimTestProbe", "fields": {"label": "b1"}},
                                                   {"type": "AnimTestProbe", "fields": {"label": "b2"}}]},
               "Fade": {"length": 1, "behaviours": [{"type": "AnimTestProbe", "fields": {"label": "fade"}}]}},
    "transitions": [{"from": "A", "to": "B", "conditions": [{"trigger": "Go"}]},
                    {"from": "B", "to": "Fade", "exitTime": 1, "duration": 0.1}]}]})";

TEST_F(BehaviourTest, TheDefaultStateIsEnteredInTheFirstEvaluation) {
  MakeAnimator(Controller(kProbed));
  EXPECT_THAT(TakeCalls(), IsEmpty()) << "not while the animator is being made";
  // The second frame shows that staying in a state does not enter it again.
  Frames(2);
  EXPECT_THAT(TakeCalls(), ElementsAre("enter a A t=0.00 layer 0 @1"));
}

TEST_F(BehaviourTest, EnterComesAfterFrameHooksAndSequencesAndBeforeLateHooks) {
  Animator& animator = MakeAnimator(Controller(kProbed));
  FrameOrder& order = world.CreateObject("Order").AddComponent<FrameOrder>();
  // Lets the component start and its sequence reach its wait, so the third frame shows the full
  // order.
  Frames(2);
  TakeCalls();
  // Play is called from the frame hook, yet exit and enter carry the same frame number, because
  // animators are evaluated later in that frame. A leaves at 1/60, where frame 2 put it: a state
  // left through Play is not advanced first.
  order.onFrame = [&] { animator.Play("B"); };
  Frames(1);
  EXPECT_THAT(TakeCalls(), ElementsAre("frame @3", "sequence @3", "exit a A t=0.01 @3",
                                       "enter b1 B t=0.00 layer 0 @3",
                                       "enter b2 B t=0.00 layer 0 @3", "late @3"));
}

TEST_F(BehaviourTest, ATransitionLeavesTheOldStateBeforeEnteringTheNewOne) {
  Animator& animator = MakeAnimator(Controller(kProbed));
  // The first frame only enters A, so 31 frames put it at 30/60. The transition in frame 32
  // advances A before leaving it, hence 31/60, printed as 0.51.
  Frames(31);
  TakeCalls();
  animator.SetTrigger("Go");
  Frames(1);
  EXPECT_THAT(TakeCalls(), ElementsAre("exit a A t=0.51 @32", "enter b1 B t=0.00 layer 0 @32",
                                       "enter b2 B t=0.00 layer 0 @32"));
  // B lasts 0.5 s; the crossfade into Fade enters it at once and leaves B
  // 0.1 s later.
  Frames(30);
  EXPECT_THAT(TakeCalls(), ElementsAre("enter fade Fade t=0.00 layer 0 @62"));
  Frames(6);
  // The fade runs from frame 62 to 68. B keeps advancing meanwhile, 36 frames or 0.6 s of its 0.5
  // s, so its normalised time passes 1 and reads 1.20.
  EXPECT_THAT(TakeCalls(), ElementsAre("exit b1 B t=1.20 @68", "exit b2 B t=1.20 @68"));
}

TEST_F(BehaviourTest, EachAnimatorHasItsOwnBehaviours) {
  AnimatorController* controller = Controller(R"({"layers": [{"defaultState": "A",
    "states": {"A": {"length": 1, "behaviours": [{"type": "AnimTestProbe"}]}}}]})");
  // Both animators are made from the same controller object, so only the behaviours can differ
  // between them.
  MakeAnimator(controller);
  MakeAnimator(controller);
  Frames(1);
  // A shared instance would count the second entry as its own again.
  EXPECT_THAT(TakeCalls(),
              ElementsAre("enter probe A t=0.00 layer 0 @1", "enter probe A t=0.00 layer 0 @1"));
}

TEST_F(BehaviourTest, ABehaviourMayPlayAnotherStateFromItsEnterCallback) {
  Animator& animator = MakeAnimator(Controller(R"({"layers": [{"defaultState": "A",
    "states": {"A": {"length": 1, "behaviours": [{"type": "AnimTestProbe", "fields": {"playOnEnter": "B"}}]},
               "B": {"length": 1}}}]})"));
  // A is entered and its callback asks for B within this evaluation, but the request waits for the
  // next one, so A is still current after the frame.
  Frames(1);
  EXPECT_EQ(StateName(animator), "A");
  Frames(1);
  EXPECT_EQ(StateName(animator), "B");
}

TEST_F(BehaviourTest, ABehaviourThatThrowsIsLoggedAndTheOthersStillRun) {
  Animator& animator = MakeAnimator(Controller(R"({"layers": [{"defaultState": "A",
    "states": {"A": {"length": 1, "behaviours": [{"type": "AnimTestProbe", "fields": {"throwOnEnter": true}},
                                                 {"type": "AnimTestProbe", "fields": {"label": "after"}}]}}}]})"));
  // The second frame shows that the failure is reported once, on entry, and not again while the
  // state plays on.
  Frames(2);
  EXPECT_THAT(TakeCalls(), ElementsAre("enter after A t=0.00 layer 0 @1"));
  EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("probe failed")));
  // The exception does not undo the entry: the animator remains in the state whose behaviour
  // failed.
  EXPECT_EQ(StateName(animator), "A");
}

TEST_F(BehaviourTest, EveryStateEntryIsALineOfTheTrace) {
  std::vector<std::string> lines;
  // The sink holds a reference to the local vector, so tracing has to be switched off before the
  // test returns.
  engine::trace::Enable([&](std::string_view line) { lines.emplace_back(line); },
                        {[] { return Time::frameCount(); }, nullptr});
  Animator& animator = MakeAnimator(Controller(kProbed));
  Frames(1);
  // Takes effect in frame 2, which gives the second line; frame 1 gave the line for the default
  // state.
  animator.Play("B");
  Frames(1);
  engine::trace::Disable();
  EXPECT_THAT(
      lines,
      ElementsAre(R"({"frame":1,"t":0.0,"ev":"animator","layer":0,"object":"Rig","state":"A"})",
                  R"({"frame":2,"t":0.0,"ev":"animator","layer":0,"object":"Rig","state":"B"})"));
}

}  // namespace
}  // namespace animtest
