// When states change over frames at 60 frames per second: exit times, Play
// from the start or continuing, any-state transitions, crossfades and speed.
#include <string>
#include <vector>

#include "animation_test_support.h"

namespace animtest {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Eq;

class StateTimingTest : public AnimatorTest {
 protected:
  // The current state's name after each of `count` frames.
  std::vector<std::string> Names(const Animator& animator, int count) {
    std::vector<std::string> names;
    // Runs the frame first and reads the name after it, so the first element is the state after
    // one more frame. The call moves the whole world on by `count` frames, and later checks start
    // from there.
    for (int i = 0; i < count; ++i) {
      Frames(1);
      names.push_back(StateName(animator));
    }
    return names;
  }
};

// At 60 frames per second Reload takes 90 frames and Fire 9, and both return to Idle at the end.
// Idle has no transition of its own, so only Play leaves it.
constexpr const char* kReload = R"({
  "parameters": {"Flag": {"type": "bool"}},
  "layers": [{"defaultState": "Idle",
    "states": {"Idle": {"length": 1, "loop": true}, "Reload": {"length": 1.5}, "Fire": {"length": 0.15}},
    "transitions": [{"from": "Reload", "to": "Idle", "exitTime": 1},
                    {"from": "Fire", "to": "Idle", "exitTime": 1}]}]})";

TEST_F(StateTimingTest, AOneAndAHalfSecondStateLeavesOnTheNinetiethFrameAfterItStarted) {
  Animator& animator = MakeAnimator(Controller(kReload));
  // Enters Idle first, so Play has to replace a state that is already running.
  Frames(1);
  animator.Play("Reload");
  Frames(1);  // entered, at its start
  // Exact comparison is right here: the frame that enters a state sets its time and does not
  // advance it.
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.0f);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).length(), 1.5f);
  // 89 frames bring it to 89/90, just short of the exit time; the ninetieth reaches 1 and leaves.
  EXPECT_THAT(Names(animator, 89), Each(Eq("Reload")));
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime(), 89.0 / 90.0, 1e-5);
  EXPECT_THAT(Names(animator, 1), ElementsAre("Idle"));
}

TEST_F(StateTimingTest, TheStateNameChangesInTheEvaluationAfterPlay) {
  Animator& animator = MakeAnimator(Controller(kReload));
  EXPECT_EQ(StateName(animator), "Idle") << "the default state before the first evaluation";
  Frames(1);
  animator.Play("Fire");
  // Play only records the request, so the name is unchanged until a frame has been evaluated.
  EXPECT_EQ(StateName(animator), "Idle");
  // 0.15 s: nine frames in "Fire" counting the one it starts in.
  EXPECT_THAT(Names(animator, 10), ElementsAre("Fire", "Fire", "Fire", "Fire", "Fire", "Fire",
                                               "Fire", "Fire", "Fire", "Idle"));
}

TEST_F(StateTimingTest, PlayRestartsFromTheStartUnlessAskedToContinue) {
  Animator& animator = MakeAnimator(Controller(kReload));
  // Asked for before the first evaluation, so frame 1 enters Reload itself. The other 45 frames
  // advance it: 45/60 = 0.75 s, half of 1.5.
  animator.Play("Reload");
  Frames(46);  // 45 frames in: 0.75 s of 1.5
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.5, 1e-5);

  // A negative start time means "carry on" when the state is already playing: the frame advances
  // it from 45 to 46 of 90 as if Play had not been called.
  animator.Play("Reload", 0, -1.0f);
  Frames(1);
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime(), 46.0 / 90.0, 1e-5)
      << "continued";

  // Without a start time the state begins again at 0, even though it is the one playing.
  animator.Play("Reload");
  Frames(1);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.0f) << "restarted";

  // The start time is normalised, so 0.5 is 0.75 s into Reload. It is read back unchanged because
  // the entering frame adds nothing.
  animator.Play("Reload", 0, 0.5f);
  Frames(1);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.5f) << "started half way";

  // There is no position to carry on from in a state that is not playing, so the negative value
  // gives 0 and not Reload's half.
  animator.Play("Fire", 0, -1.0f);
  Frames(1);
  EXPECT_EQ(StateName(animator), "Fire");
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.0f)
      << "another state starts at 0";
}

TEST_F(StateTimingTest, ALoopingStateLeavesOnlyWhereItsLoopsCrossTheExitTime) {
  Animator& animator = MakeAnimator(Controller(R"({
    "parameters": {"Flag": {"type": "bool"}},
    "layers": [{"defaultState": "Loop",
      "states": {"Loop": {"length": 1, "loop": true}, "Done": {"length": 1}},
      "transitions": [{"from": "Loop", "to": "Done", "exitTime": 0.5,
                       "conditions": [{"bool": "Flag", "is": true}]}]}]})"));
  // 42 frames after entry, so the crossing at 0.5 went by while the flag was still false.
  Frames(43);  // 0.7 s into the loop, past this loop's crossing
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).loop());
  animator.SetBool("Flag", true);
  // Setting the flag late does not make up for the missed crossing: the loop goes on through frame
  // 89 after entry.
  EXPECT_THAT(Names(animator, 47), Each(Eq("Loop")));
  // Normalised time counts whole loops and is not wrapped to 0..1, so 89 frames of a 1 s loop read
  // about 1.483.
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime(), 89.0 / 60.0, 1e-5);
  EXPECT_THAT(Names(animator, 1), ElementsAre("Done")) << "at 1.5, the next loop's crossing";
}

TEST_F(StateTimingTest, AStateThatPlaysOnceLeavesWhenTheConditionComesAfterItsExitTime) {
  Animator& animator = MakeAnimator(Controller(R"({
    "parameters": {"Flag": {"type": "bool"}},
    "layers": [{"defaultState": "Once",
      "states": {"Once": {"length": 1}, "Done": {"length": 1}},
      "transitions": [{"from": "Once", "to": "Done", "exitTime": 0.5,
                       "conditions": [{"bool": "Flag", "is": true}]}]}]})"));
  // 89 frames after entry, 1.48 s into a state 1 s long. With its condition unmet it stays current
  // past its end.
  Frames(90);
  EXPECT_EQ(StateName(animator), "Once");
  animator.SetBool("Flag", true);
  // For a state that does not loop the exit time is a threshold, not a crossing, so the transition
  // goes in the very next evaluation.
  EXPECT_THAT(Names(animator, 1), ElementsAre("Done"));
}

// "Any State" is a source for transitions, not a state in the list. A's own transition is written
// first on purpose of order: when an any-state one wins, it is not because of its place in the
// list.
constexpr const char* kAnyState = R"({
  "parameters": {"Die": {"type": "trigger"}, "Hold": {"type": "bool"}, "Next": {"type": "bool"}},
  "layers": [{"defaultState": "A",
    "states": {"A": {"length": 1, "loop": true}, "B": {"length": 1, "loop": true},
               "Dead": {"length": 1, "loop": true}},
    "transitions": [{"from": "A", "to": "B", "conditions": [{"bool": "Next", "is": true}]},
                    {"from": "Any State", "to": "Dead", "conditions": [{"trigger": "Die"}]},
                    {"from": "Any State", "to": "A", "conditions": [{"bool": "Hold", "is": true}]}]}]})";

TEST_F(StateTimingTest, AnyStateTransitionsGoFromEveryStateAndComeFirst) {
  Animator& animator = MakeAnimator(Controller(kAnyState));
  Frames(1);
  // Both conditions hold in the same evaluation, so the result shows which kind of transition is
  // looked at first.
  animator.SetBool("Next", true);
  animator.SetTrigger("Die");
  EXPECT_THAT(Names(animator, 1), ElementsAre("Dead")) << "before A's own transition";

  // Moves to B, which has no transition of its own, so reaching Dead again can only come from the
  // any-state one. "Next" is still true but matters only in A.
  animator.Play("B");
  Frames(1);
  animator.SetTrigger("Die");
  EXPECT_THAT(Names(animator, 1), ElementsAre("Dead"));
}

TEST_F(StateTimingTest, AnAnyStateTransitionNeverRestartsTheStatePlaying) {
  Animator& animator = MakeAnimator(Controller(kAnyState));
  // The condition stays true in every frame while its target, A, is already playing.
  animator.SetBool("Hold", true);
  Frames(31);
  EXPECT_EQ(StateName(animator), "A");
  // 30 frames of steady advance give 0.5; a restart would have put the time back to 0.
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.5, 1e-5);
}

TEST_F(StateTimingTest, ACrossfadeKeepsTheOldStateCurrentUntilItEnds) {
  Animator& animator = MakeAnimator(Controller(R"({
    "parameters": {"Go": {"type": "trigger"}},
    "layers": [{"defaultState": "A",
      "states": {"A": {"length": 1, "loop": true}, "B": {"length": 1, "loop": true}},
      "transitions": [{"from": "A", "to": "B", "conditions": [{"trigger": "Go"}], "duration": 0.25}]}]})"));
  Frames(1);
  // The next frame starts the fade with B at 0. A stays current for that frame and 14 more, and
  // the sixteenth completes 15/60 = 0.25 s.
  animator.SetTrigger("Go");
  // It starts in the first frame and ends 0.25 s (15 frames) later.
  EXPECT_THAT(Names(animator, 15), Each(Eq("A")));
  EXPECT_THAT(Names(animator, 1), ElementsAre("B"));
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.25, 1e-5)
      << "B played from the start of the crossfade";
}

TEST_F(StateTimingTest, SpeedScalesEveryLayersTime) {
  Animator& animator = MakeAnimator(Controller(kReload));
  animator.speed = 2.0f;
  animator.Play("Reload");
  Frames(1);
  // Each frame now advances 2/60 s, so 44 frames reach 88/60 = 1.47 s, one step short of the end.
  EXPECT_THAT(Names(animator, 44), Each(Eq("Reload")));
  EXPECT_THAT(Names(animator, 1), ElementsAre("Idle")) << "1.5 s at double speed: 45 frames";
  // At speed 0 the animator is still evaluated: Play takes effect and Reload is entered, but its
  // time stays at 0 however many frames pass.
  animator.speed = 0.0f;
  animator.Play("Reload");
  Frames(100);
  EXPECT_EQ(StateName(animator), "Reload");
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.0f);
}

}  // namespace
}  // namespace animtest
