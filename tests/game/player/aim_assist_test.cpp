// Aim assist slows the look only while the crosshair is on a live soldier and
// the player's option (with touch by default, always, never) wants it; it
// never turns the view by itself.
#include "player/AimAssist.h"

#include <string>

#include "app/GameOptions.h"
#include "enemies/CollisionDetection.h"
#include "enemies/EnemyScripts.h"
#include "platform/input.h"
#include "platform/rendering.h"
#include "platform/transform.h"
#include "player_world.h"

namespace playertest {
namespace {

enum class Target { Soldier, SoldiersHead, DeadSoldier, Wall, Nothing };

struct AssistCase {
  const char* name;
  int option;  // GameOptions::kAimAssist
  bool touch;  // the last look came from the on-screen controls
  Target target;
  bool slowed;
};

class AssistWorld : public PlayerWorld {
 protected:
  AssistWorld() {
    GameObject& eye = GameObject::Create("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0.0f, 1.6f, 0.0f});
    eye.AddComponent<Camera>();
  }
  // A hit collider 6 m ahead on the crosshair's line, or nothing there.
  void Place(Target target) {
    if (target == Target::Nothing) return;
    GameObject& part = Box("Part", {0.0f, 1.6f, 6.0f}, {0.6f, 0.6f, 0.6f});
    if (target == Target::Wall) return;
    part.setTag(target == Target::SoldiersHead ? "Head" : "Enemy");
    EnemyScripts& soldier = GameObject::Create("Soldier").AddComponent<EnemyScripts>();
    soldier.isdead = target == Target::DeadSoldier;
    part.AddComponent<CollisionDetection>()._enemyscripts = &soldier;
  }
  // A drag of the look this frame, from a finger or a mouse.
  void Look(float dx, bool touch) {
    engine::Controls().AddAxisDelta("Mouse X", dx, touch ? engine::SourceKind::Screen : engine::SourceKind::Device);
  }
};

class Assist : public AssistWorld, public ::testing::WithParamInterface<AssistCase> {};

TEST_P(Assist, SlowsTheLookOnlyOverALiveSoldierWhenTheOptionWantsIt) {
  const AssistCase& c = GetParam();
  GameOptions::Set(GameOptions::kAimAssist, c.option);
  Place(c.target);
  AimAssist& assist = GameObject::Create("Assist").AddComponent<AimAssist>();
  Look(0.1f, c.touch);
  Frames(2);
  EXPECT_EQ(assist.overEnemy(), c.slowed);
  Look(1.0f, c.touch);
  Frames(1);
  EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Mouse X"), c.slowed ? assist.slowdown : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Assist,
    ::testing::Values(AssistCase{"TouchOverASoldier", 0, true, Target::Soldier, true},
                      AssistCase{"TouchOverAHead", 0, true, Target::SoldiersHead, true},
                      AssistCase{"MouseOverASoldierByDefault", 0, false, Target::Soldier, false},
                      AssistCase{"MouseOverASoldierWhenAlways", 1, false, Target::Soldier, true},
                      AssistCase{"TouchOverASoldierWhenNever", 2, true, Target::Soldier, false},
                      AssistCase{"TouchOverADeadSoldier", 0, true, Target::DeadSoldier, false},
                      AssistCase{"TouchOverAWall", 0, true, Target::Wall, false},
                      AssistCase{"TouchOverNothing", 0, true, Target::Nothing, false}),
    ByName());

using AssistOverASoldier = AssistWorld;

TEST_F(AssistOverASoldier, NeverTurnsTheViewByItselfAndLetsGoWhenDisabled) {
  GameOptions::Set(GameOptions::kAimAssist, 1);
  Place(Target::Soldier);
  AimAssist& assist = GameObject::Create("Assist").AddComponent<AimAssist>();
  Frames(3);
  ASSERT_TRUE(assist.overEnemy());
  EXPECT_EQ(TouchControls::GetAxisRaw("Mouse X"), 0.0f) << "no look without the player's";
  EXPECT_EQ(TouchControls::GetAxisRaw("Mouse Y"), 0.0f);
  assist.gameObject().SetActive(false);
  EXPECT_EQ(TouchControls::lookScale(), 1.0f);
}

}  // namespace
}  // namespace playertest
