// Animator parameters: trigger semantics, the condition kinds, defaults, and
// names the controller does not have.
#include <functional>
#include <string>

#include "animation_test_support.h"

namespace animtest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A → B when `condition` holds, B → A when `back` does.
std::string TwoStates(const std::string& condition,
                      const std::string& back = R"({"trigger": "Back"})") {
  // Each condition text lands inside the list brackets, so a caller can pass several separated by
  // commas, and all of them must then hold. The transitions have no duration, which lets the tests
  // see the new state after a single frame.
  return R"({"parameters": {"Go": {"type": "trigger"}, "Back": {"type": "trigger"}, "Flag": {"type": "bool"},
                            "Count": {"type": "int"}, "Speed": {"type": "float"}},
             "layers": [{"defaultState": "A",
               "states": {"A": {"length": 1, "loop": true}, "B": {"length": 1, "loop": true}},
               "transitions": [{"from": "A", "to": "B", "conditions": [)" +
         condition + R"(]},
                               {"from": "B", "to": "A", "conditions": [)" +
         back + R"(]}]}]})";
}

class ParameterTest : public AnimatorTest {
 protected:
  // Started: the default state is entered in the first evaluation.
  Animator& Started(const std::string& condition,
                    const std::string& back = R"({"trigger": "Back"})") {
    Animator& animator = MakeAnimator(Controller(TwoStates(condition, back)));
    // Uses up the frame that enters A, so that the next frame a test runs is the first to act on
    // what the test has set.
    Frames(1);
    return animator;
  }
};

TEST_F(ParameterTest, ATriggerSetTwiceIsTakenOnce) {
  // The same trigger leads both ways, so a setting that was counted twice would show as a step
  // back to A.
  Animator& animator = Started(R"({"trigger": "Go"})", R"({"trigger": "Go"})");
  animator.SetTrigger("Go");
  animator.SetTrigger("Go");
  Frames(1);
  EXPECT_EQ(StateName(animator), "B");
  // Three frames give a leftover setting ample time to take B back to A.
  Frames(3);
  EXPECT_EQ(StateName(animator), "B") << "a second setting counted again";
  animator.SetTrigger("Go");
  Frames(1);
  EXPECT_EQ(StateName(animator), "A");
}

TEST_F(ParameterTest, ResetClearsATriggerAtOnce) {
  Animator& animator = Started(R"({"trigger": "Go"})");
  animator.SetTrigger("Go");
  // Cleared before any frame has run, so no evaluation ever sees it set.
  animator.ResetTrigger("Go");
  Frames(2);
  EXPECT_EQ(StateName(animator), "A");
}

TEST_F(ParameterTest, ATriggerStaysSetUntilATransitionThatNeedsItIsTaken) {
  // Needs both the trigger and the bool, so the trigger can be set while the transition is still
  // held back.
  Animator& animator = Started(R"({"trigger": "Go"}, {"bool": "Flag", "is": true})");
  animator.SetTrigger("Go");
  animator.SetTrigger("Back");  // no transition from A needs it
  // Half a second of evaluations that fail on the bool must not use up the trigger.
  Frames(30);
  EXPECT_EQ(StateName(animator), "A");
  animator.SetBool("Flag", true);
  // Only one transition is taken in a frame: "Back" is already set, yet the animator stops in B
  // and leaves it in the next frame.
  Frames(1);
  EXPECT_EQ(StateName(animator), "B") << "\"Go\" was still set";
  Frames(1);
  EXPECT_EQ(StateName(animator), "A") << "\"Back\" was still set";
}

struct ConditionCase {
  std::string name;
  std::string condition;
  // Runs after A has been entered and before the one frame that decides.
  std::function<void(Animator&)> set;
  // Whether that single frame must end in B; otherwise the animator stays in A.
  bool goes;
};

// Takes Started from ParameterTest and adds the parameter, so each case begins in A with its
// parameters at their defaults.
class ConditionTest : public ParameterTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, TakesTheTransitionExactlyWhenTheConditionHolds) {
  Animator& animator = Started(GetParam().condition);
  GetParam().set(animator);
  Frames(1);
  EXPECT_EQ(StateName(animator), GetParam().goes ? "B" : "A");
}

// For cases that test the default value itself: false for a bool, 0 for an int.
auto Nothing = [](Animator&) {};

// Each comparison is tried on both sides of its edge. "greater" and "less" are strict: 2 is not
// greater than 2. The float cases use 0.5, which binary floats hold exactly, so the equal cases
// are truly equal. "IntEqualsOther" sets 2 against -2, which would catch a lost sign. In
// "AllMustHold" the bool holds but "Count" is still 0, not 1, so one true condition is not enough.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConditionTest,
    ::testing::Values(
        ConditionCase{"BoolTrueSet", R"({"bool": "Flag", "is": true})",
                      [](Animator& a) { a.SetBool("Flag", true); }, true},
        ConditionCase{"BoolTrueUnset", R"({"bool": "Flag", "is": true})", Nothing, false},
        ConditionCase{"BoolFalseByDefault", R"({"bool": "Flag", "is": false})", Nothing, true},
        ConditionCase{"BoolFalseSet", R"({"bool": "Flag", "is": false})",
                      [](Animator& a) { a.SetBool("Flag", true); }, false},
        ConditionCase{"IntGreaterAbove", R"({"int": "Count", "greater": 2})",
                      [](Animator& a) { a.SetInteger("Count", 3); }, true},
        ConditionCase{"IntGreaterEqual", R"({"int": "Count", "greater": 2})",
                      [](Animator& a) { a.SetInteger("Count", 2); }, false},
        ConditionCase{"IntLessBelow", R"({"int": "Count", "less": 2})",
                      [](Animator& a) { a.SetInteger("Count", 1); }, true},
        ConditionCase{"IntLessEqual", R"({"int": "Count", "less": 2})",
                      [](Animator& a) { a.SetInteger("Count", 2); }, false},
        ConditionCase{"IntEqualsSame", R"({"int": "Count", "equals": -2})",
                      [](Animator& a) { a.SetInteger("Count", -2); }, true},
        ConditionCase{"IntEqualsOther", R"({"int": "Count", "equals": -2})",
                      [](Animator& a) { a.SetInteger("Count", 2); }, false},
        ConditionCase{"IntNotEqualsOther", R"({"int": "Count", "notEquals": 0})",
                      [](Animator& a) { a.SetInteger("Count", 1); }, true},
        ConditionCase{"IntNotEqualsDefault", R"({"int": "Count", "notEquals": 0})", Nothing, false},
        ConditionCase{"FloatGreaterAbove", R"({"float": "Speed", "greater": 0.5})",
                      [](Animator& a) { a.SetFloat("Speed", 0.51f); }, true},
        ConditionCase{"FloatGreaterEqual", R"({"float": "Speed", "greater": 0.5})",
                      [](Animator& a) { a.SetFloat("Speed", 0.5f); }, false},
        ConditionCase{"FloatLessBelow", R"({"float": "Speed", "less": 0.5})",
                      [](Animator& a) { a.SetFloat("Speed", 0.49f); }, true},
        ConditionCase{"FloatLessEqual", R"({"float": "Speed", "less": 0.5})",
                      [](Animator& a) { a.SetFloat("Speed", 0.5f); }, false},
        ConditionCase{"AllMustHold",
                      R"({"bool": "Flag", "is": true}, {"int": "Count", "equals": 1})",
                      [](Animator& a) { a.SetBool("Flag", true); }, false}),
    [](const auto& test) { return test.param.name; });

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndReadBackWhatWasSet) {
  Animator& animator = MakeAnimator(Controller(R"({
    "parameters": {"Flag": {"type": "bool", "default": true}, "Count": {"type": "int", "default": 7},
                   "Speed": {"type": "float", "default": 1.5}},
    "layers": [{"defaultState": "A", "states": {"A": {"length": 1}}}]})"));
  // No frame has run yet: defaults can be read as soon as the animator has its controller.
  EXPECT_TRUE(animator.GetBool("Flag"));
  EXPECT_EQ(animator.GetInteger("Count"), 7);
  // 1.5 and 0.25 are exact in binary, so plain equality works for floats here.
  EXPECT_EQ(animator.GetFloat("Speed"), 1.5f);
  animator.SetBool("Flag", false);
  animator.SetInteger("Count", -3);
  animator.SetFloat("Speed", 0.25f);
  EXPECT_FALSE(animator.GetBool("Flag"));
  EXPECT_EQ(animator.GetInteger("Count"), -3);
  EXPECT_EQ(animator.GetFloat("Speed"), 0.25f);
  // Reading and setting a parameter by its right name and type must stay silent.
  EXPECT_THAT(Warnings(), IsEmpty());
}

TEST_F(ParameterTest, NamesTheControllerLacksAreWarnedAboutOnceEach) {
  Animator& animator = Started(R"({"trigger": "Go"})");
  // Five faulty calls in each of three rounds are 15 in all, but only five warnings may come out.
  // The frame in each round shows that the memory of past warnings outlasts a frame.
  for (int i = 0; i < 3; ++i) {
    animator.SetTrigger("Nope");
    // Must not set the trigger either: "Go" leads from A to B, and the test expects A at the end.
    animator.SetBool("Go", true);  // a trigger, not a bool
    // A name that is missing reads as 0 instead of raising an error.
    EXPECT_EQ(animator.GetInteger("Nope"), 0);
    animator.Play("Nowhere");
    // "A" is a real state, so the layer number is the only fault.
    animator.Play("A", 4);
    Frames(1);
  }
  EXPECT_EQ(StateName(animator), "A");
  // ElementsAre checks number and order, so the warnings must come in the order of the first
  // round's calls.
  EXPECT_THAT(Warnings(),
              ElementsAre(HasSubstr("'Rig': no trigger parameter 'Nope' in controller 'test'"),
                          HasSubstr("no bool parameter 'Go'"), HasSubstr("no int parameter 'Nope'"),
                          HasSubstr("no state 'Nowhere' in layer 0"), HasSubstr("no layer 4")));
}

}  // namespace
}  // namespace animtest
