// What a request for an animation state sets on the animator, for each of the
// three kinds of parameter.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/animation/animator_runtime.h"
#include "game/ai/brain_world.h"
#include "support/case_names.h"

namespace braintest {
namespace {

using engine::ParameterType;

// The three name tables share one index order: idle, walk, run, aim, shoot, dead. The arrays in
// RequestCase follow it too, so a state that is added or moved must change in every one of them.
constexpr std::array<const char*, 6> kTriggers{"isIdle", "isWalking", "isRunning", "isAiming", "isShooting", "isDead"};
constexpr std::array<const char*, 6> kBools{"isIdleBool",     "isWalkingBool",  "isRunningBool",
                                            "isAimingBool",   "isShootingBool", "isDeadBool"};
constexpr std::array<const char*, 6> kInts{"idle", "walk", "run", "aim", "shoot", "die"};
// A marker for an int nobody wrote. It must differ from the values the requests write here, 4 and
// 9.
constexpr int kUntouched = 42;

class AnimationRequestTest : public BrainWorld {
 protected:
  // Returns a reference into the animator's runtime, so tests can both preset and read a
  // parameter. The name must exist with the given type, since the result is dereferenced without a
  // check.
  engine::ParameterValue& Param(const AISoldier& soldier, const char* name, ParameterType type) {
    Animator& animator = *soldier.scripts->_anim;
    return *animator.engineState().runtime->Parameter(name, type, animator.gameObject());
  }
  // Every trigger and bool set, every int at kUntouched.
  void Scramble(const AISoldier& soldier) {
    // Flags start out true so that a request which clears the other states can be told from one
    // which leaves them alone.
    for (const char* name : kTriggers) Param(soldier, name, ParameterType::Trigger).flag = true;
    for (const char* name : kBools) Param(soldier, name, ParameterType::Bool).flag = true;
    for (const char* name : kInts) Param(soldier, name, ParameterType::Int).integer = kUntouched;
  }
  // The player stands 30 m behind, out of the way, and the single waypoint gives GotoNextPoint
  // somewhere to go.
  AISoldier Patroller(MechanimTriggerType kind) {
    PlayerAt({0.0f, 0.0f, -30.0f});
    return AI({}, {{5.0f, 0.0f, 0.0f}}, [kind](AIData& data) { data.triggerType = kind; });
  }
};

struct RequestCase {
  std::string name;
  MechanimTriggerType kind;
  // After an idle request, for idle, walk, run, aim, shoot, death:
  std::array<bool, 6> triggers;
  std::array<bool, 6> bools;
  std::array<int, 6> ints;
};

class IdleRequestTest : public AnimationRequestTest, public ::testing::WithParamInterface<RequestCase> {};

// The waypoint pause asks for idle at once, before any animator evaluation
// can consume a trigger.
TEST_P(IdleRequestTest, SetsOnlyWhatItsKindSays) {
  const RequestCase& c = GetParam();
  AISoldier soldier = Patroller(c.kind);
  Frames(1);
  // Cleared so that the direct call below does not start from a soldier already marked as waiting.
  soldier.ai->isWaiting = false;
  // This has to follow the frame above, and no frame may run between it and the checks, or the
  // animator could consume the triggers first.
  Scramble(soldier);
  soldier.ai->GotoNextPoint();
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(Param(soldier, kTriggers[i], ParameterType::Trigger).flag, c.triggers[i]) << kTriggers[i];
    EXPECT_EQ(Param(soldier, kBools[i], ParameterType::Bool).flag, c.bools[i]) << kBools[i];
    EXPECT_EQ(Param(soldier, kInts[i], ParameterType::Int).integer, c.ints[i]) << kInts[i];
  }
}

constexpr int U = kUntouched;
// A request touches only the parameters of its own kind. The Trigger row keeps idle and clears the
// other five triggers, the Bool row does the same with the bools, and the Int row writes 4 to idle
// and leaves the other ints at 42.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IdleRequestTest,
    ::testing::Values(
        RequestCase{"Trigger", MechanimTriggerType::Trigger, {true, false, false, false, false, false},
                    {true, true, true, true, true, true}, {U, U, U, U, U, U}},
        RequestCase{"Bool", MechanimTriggerType::Bool, {true, true, true, true, true, true},
                    {true, false, false, false, false, false}, {U, U, U, U, U, U}},
        RequestCase{"Int", MechanimTriggerType::Int, {true, true, true, true, true, true},
                    {true, true, true, true, true, true}, {4, U, U, U, U, U}}),
    testing_support::ByName());

TEST_F(AnimationRequestTest, BoolRunRequestLeavesOnlyRunTrue) {
  // At 14 m the player is farther than the attack distance of 4 to 8 m but nearer than the 16 m at
  // which a chase ends, so the soldier has to run.
  PlayerAt({0.0f, 0.0f, 14.0f});
  AISoldier soldier = AI({}, {}, [](AIData& data) {
    data.triggerType = MechanimTriggerType::Bool;
    data.enemyBehavior = AIData::EnemyType::Standing;
    data.canHear = false;
  });
  Frames(1);
  // Set after the first frame, so the single frame that follows detection must clear five of the
  // six. Index 2 is isRunningBool.
  for (const char* name : kBools) Param(soldier, name, ParameterType::Bool).flag = true;
  soldier.ai->playerDetected = true;
  Frames(1);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(soldier.scripts->_anim->GetBool(kBools[i]), i == 2) << kBools[i];
  // The parameter changes at once, but the animator needs time to move into the state.
  Seconds(1.0);
  EXPECT_TRUE(soldier.scripts->_anim->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

TEST_F(AnimationRequestTest, RenamedParametersAreTheOnesSet) {
  AISoldier soldier = Patroller(MechanimTriggerType::Int);
  // Idle is pointed at the parameter that walking normally uses. With 9 in "walk" and 42 still in
  // "idle", the request must have taken its name from the data and not from a fixed string.
  soldier.data->idleAnimInt = Brindo::Zelmar::Enemy::IntTrigger("walk", 9);
  Frames(1);
  Scramble(soldier);
  soldier.ai->GotoNextPoint();
  EXPECT_EQ(Param(soldier, "walk", ParameterType::Int).integer, 9);
  EXPECT_EQ(Param(soldier, "idle", ParameterType::Int).integer, kUntouched);
}

}  // namespace
}  // namespace braintest
