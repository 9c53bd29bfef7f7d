// The game's own controllers in content/animators: they load, hold every
// state and parameter the game's components name, and play as those expect.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/animation_test_support.h"
#include "engine/animation/controller_data.h"

namespace animtest {
namespace {

using ::testing::Each;
using ::testing::Eq;
using ::testing::IsEmpty;

// Loaded once from the source tree on first use and then shared, so the tests see the real content
// files without reading them again each time.
const engine::AnimatorControllerLibrary& GameControllers() {
  static const auto library =
      engine::AnimatorControllerLibrary::Load(SALVO_SOURCE_DIR "/content/animators");
  return *library;
}

// Throws when the name is unknown, so the test fails with that name in the message and callers can
// use the reference without a check.
AnimatorController& Game(const std::string& name) {
  AnimatorController* controller = GameControllers().Find(name);
  if (!controller) throw std::runtime_error("no controller " + name);
  return *controller;
}

struct Named {
  std::string name;
  engine::ParameterType type;
};

void ExpectParameters(const AnimatorController& controller, const std::vector<Named>& expected) {
  for (const Named& p : expected) {
    const int index = controller.data().FindParameter(p.name);
    // The assertion guards the index below. When it fails it leaves only this helper, so later
    // parameters go unchecked, whereas ExpectStates goes on and reports each missing state.
    ASSERT_GE(index, 0) << controller.name() << " lacks " << p.name;
    EXPECT_EQ(controller.data().parameters[static_cast<std::size_t>(index)].type, p.type) << p.name;
  }
}

void ExpectStates(const AnimatorController& controller, const std::vector<std::string>& states) {
  // Looks at the first layer only. A controller with no layers makes at() throw, which fails the
  // test.
  const engine::LayerDef& base = controller.data().layers.at(0);
  for (const std::string& state : states)
    EXPECT_GE(base.FindState(state), 0) << controller.name() << " lacks " << state;
}

// Paths of the child objects the weapon's clips move. One left out would show up as a warning in
// PlayedStateTest.
const std::vector<std::string> kWeaponRig = {"Gun/Magazine", "LeftHand", "Knife"};

TEST(GameControllers, WeaponHasEveryStateAndParameterTheGunNames) {
  using engine::ParameterType;
  const AnimatorController& weapon = Game("weapon");
  // States are found by their exact text, spaces included, so renaming one in the content breaks
  // the code that plays it by name.
  ExpectStates(weapon, {"Idle", "Walk", "Run", "Fire", "Aim Fire", "Reload Out Of Ammo",
                        "Reload Ammo Left", "Inspect", "Knife Attack 1", "Knife Attack 2",
                        "GrenadeThrow", "Holster", "Holster Idle", "Take Out"});
  ExpectParameters(weapon, {{"Inspect", ParameterType::Trigger},
                            {"Out Of Ammo", ParameterType::Bool},
                            {"Holster", ParameterType::Bool},
                            {"Walk", ParameterType::Bool},
                            {"Run", ParameterType::Bool},
                            {"Aim", ParameterType::Bool}});
}

TEST(GameControllers, OtherControllersHaveTheStatesTheGamePlays) {
  ExpectStates(Game("player_body"), {"Victory Idle"});
  ExpectStates(Game("header_pulse"), {"Scale"});
  ExpectStates(Game("hit_score"), {"killtxt"});
  ExpectStates(Game("soldier"), {"Idle", "Walk", "Run", "Aim", "Shoot", "Hit", "Death"});
  using engine::ParameterType;
  std::vector<Named> ai;
  // The soldier answers to the same six actions under three spellings, as triggers, bools and
  // ints, and needs all eighteen parameters.
  for (const char* name : {"isIdle", "isWalking", "isRunning", "isAiming", "isShooting", "isDead"})
    ai.push_back({name, ParameterType::Trigger});
  for (const char* name : {"isIdleBool", "isWalkingBool", "isRunningBool", "isAimingBool",
                           "isShootingBool", "isDeadBool"})
    ai.push_back({name, ParameterType::Bool});
  for (const char* name : {"idle", "walk", "run", "aim", "shoot", "die"})
    ai.push_back({name, ParameterType::Int});
  ExpectParameters(Game("soldier"), ai);
}

class WeaponTest : public AnimatorTest {
 protected:
  // One frame is run so that the animator has entered its starting state before a test touches it.
  WeaponTest() : weapon(MakeAnimator(&Game("weapon"), kWeaponRig)) { Frames(1); }

  // Frames until the state is no longer `state`; -1 after `limit` frames.
  int FramesIn(const std::string& state, int limit = 600) {
    // The state is tested before each step, so the result is 0 when the animator is not in it at
    // the start. The default limit of 600 frames is ten seconds and keeps a state that never ends
    // from hanging the test.
    for (int frames = 0; frames < limit; ++frames) {
      if (StateName(weapon) != state) return frames;
      Frames(1);
    }
    return -1;
  }

  Animator& weapon;
};

// The bounds are in seconds and apply to the state's own length, not to any crossfade after it.
struct Played {
  std::string state;
  float min_seconds;
  float max_seconds;
  // The gun tests for it by name, so it must last exactly its length (no
  // crossfade on the way out).
  bool tested_by_name;
};

class PlayedStateTest : public WeaponTest, public ::testing::WithParamInterface<Played> {};

TEST_P(PlayedStateTest, PlaysForItsLengthThenReturnsToIdle) {
  weapon.Play(GetParam().state);
  // Play takes effect when the animator next updates, so the length is read only after a frame.
  Frames(1);
  const float length = weapon.GetCurrentAnimatorStateInfo(0).length();
  EXPECT_GE(length, GetParam().min_seconds);
  EXPECT_LE(length, GetParam().max_seconds);
  const int frames = FramesIn(GetParam().state);
  if (GetParam().tested_by_name) {
    // The frame after Play is not in the count, so the tolerance is one and a half frames. A state
    // of 1.5 s lasts 90 frames and is counted as 89, which is 0.017 s short and within 0.025 s.
    EXPECT_NEAR(frames / 60.0, length, 1.5 / 60);
  }
  // A short crossfade may follow on the way back.
  Frames(10);
  EXPECT_EQ(StateName(weapon), "Idle");
  EXPECT_THAT(Warnings(), IsEmpty()) << "the rig has every object the controller keys";
}

INSTANTIATE_TEST_SUITE_P(
    Weapon, PlayedStateTest,
    ::testing::Values(Played{"Reload Out Of Ammo", 1, 2, true},
                      Played{"Reload Ammo Left", 1, 2, true}, Played{"Knife Attack 1", 1, 2, false},
                      Played{"Knife Attack 2", 1, 2, false}, Played{"GrenadeThrow", 1, 2, false},
                      Played{"Fire", 0.05f, 0.2f, false}, Played{"Aim Fire", 0.05f, 0.2f, false}),
    [](const auto& test) {
      // Test names may not hold spaces, so "Reload Out Of Ammo" becomes ReloadOutOfAmmo.
      std::string name;
      for (char c : test.param.state) {
        if (c != ' ') name += c;
      }
      return name;
    });

TEST_F(WeaponTest, TheInspectTriggerInspectsForAboutTwoSeconds) {
  weapon.SetTrigger("Inspect");
  Frames(1);
  EXPECT_EQ(StateName(weapon), "Inspect");
  const int frames = FramesIn("Inspect");
  EXPECT_GE(frames / 60.0, 1.0);
  EXPECT_LE(frames / 60.0, 2.0);
  EXPECT_EQ(StateName(weapon), "Idle");
  // A trigger still set would start the inspection again within these two seconds.
  Frames(120);
  EXPECT_EQ(StateName(weapon), "Idle") << "the trigger was used up";
}

TEST_F(WeaponTest, WalkAndRunFollowTheirBools) {
  weapon.SetBool("Walk", true);
  // Twenty frames, a third of a second, leave time for the crossfade to finish before the state is
  // read.
  Frames(20);
  EXPECT_EQ(StateName(weapon), "Walk");
  weapon.SetBool("Walk", false);
  weapon.SetBool("Run", true);
  Frames(20);
  EXPECT_EQ(StateName(weapon), "Run");
  weapon.SetBool("Run", false);
  Frames(20);
  EXPECT_EQ(StateName(weapon), "Idle");
}

TEST_F(WeaponTest, HolsterHoldsTheGunAwayUntilTakenOut) {
  // The rest position is taken before holstering, so the same value serves to check both that the
  // gun drops and that it comes back.
  const Vector3 rest = Child(weapon, "Gun").localPosition();
  weapon.SetBool("Holster", true);
  Frames(60);
  EXPECT_EQ(StateName(weapon), "Holster Idle");
  EXPECT_LT(Child(weapon, "Gun").localPosition().y, rest.y - 0.1f);
  // A holstered gun still fires: the shot plays, then it goes away again.
  weapon.Play("Fire");
  Frames(1);
  EXPECT_EQ(StateName(weapon), "Fire");
  // The Holster bool is still set, so once the shot has played the controller leads back to
  // Holster Idle and not to Idle.
  Frames(60);
  EXPECT_EQ(StateName(weapon), "Holster Idle");
  weapon.SetBool("Holster", false);
  Frames(60);
  EXPECT_EQ(StateName(weapon), "Idle");
  EXPECT_NEAR(Child(weapon, "Gun").localPosition().y, rest.y, 0.01f);
}

TEST_F(AnimatorTest, TheSoldierAnswersTriggersAndBoolsAlike) {
  Animator& soldier = MakeAnimator(
      &Game("soldier"), {"Body/Head", "Body/LeftArm", "Body/RightArm", "LeftLeg", "RightLeg"});
  Frames(1);
  // Each step drives the soldier through a different kind of parameter: a trigger to Run, a bool
  // to Shoot and an int to Death.
  soldier.SetTrigger("isRunning");
  Frames(30);
  EXPECT_EQ(StateName(soldier), "Run");
  soldier.SetBool("isShootingBool", true);
  Frames(30);
  EXPECT_EQ(StateName(soldier), "Shoot");
  soldier.SetBool("isShootingBool", false);
  // The bool is cleared first so that it cannot pull the soldier back to Shoot. The value 5 shows
  // that an int other than 1 is accepted.
  soldier.SetInteger("die", 5);
  Frames(30);
  EXPECT_EQ(StateName(soldier), "Death");
  Frames(120);
  EXPECT_EQ(StateName(soldier), "Death") << "dying holds";
  EXPECT_THAT(Warnings(), IsEmpty());
}

}  // namespace
}  // namespace animtest
