// The AI soldier template in a running game: the configuration and soldier
// layer on the unturned root, the brain, agent, animator and sound on the
// model with everything that must walk with it, and the rifle in the right
// hand, following the poses.
#include <gmock/gmock.h>

#include <string>

#include "enemies/CollisionDetection.h"
#include "enemies/EnemyScripts.h"
#include "enemies/ai/AIData.h"
#include "enemies/ai/EnemyAI.h"
#include "game/soldier/template_scene.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/transform.h"
#include "support/game_session.h"
#include "support/gameplay_content.h"

namespace soldiertest {
namespace {

using testing_support::GameSession;

const std::string kScene = TemplateScene("enemies/AISoldier");

const Vector3 kFeet = kTemplateFeet;

// Plays the template in a real session. The tests set animator triggers themselves and then
// measure where the rifle ends up, which works only while the brain is off and cannot ask for
// states of its own.
class AiSoldierTemplate : public ::testing::Test {
 protected:
  AiSoldierTemplate()
      : game([this](engine::RunOptions& o) {
          o.content_dir = content.path();
          o.scene = "GamePlay";
        }) {
    // The soldier is found by its path in the running world, so the scene gets two frames to come
    // up before the brain is reached through it.
    game.RunFrames(2);
    // The poses are driven here, not by the brain.
    Soldier().ChildObj->GetComponent<Brindo::Zelmar::Enemy::EnemyAI>()->setEnabled(false);
  }

  EnemyScripts& Soldier() { return *game.world().FindPath("Soldier")->GetComponent<EnemyScripts>(); }
  Transform& Rifle() { return Soldier().MainWeaponObj->transform(); }
  Animator& Body() { return *Soldier()._anim; }
  // As the brain asks for a state with triggers: its own set, every other one reset.
  void Request(const std::string& trigger) {
    // A trigger stays set until a transition uses it up, so one left over from an earlier request
    // could pull the animator out of the wanted state.
    for (const char* other : {"isIdle", "isWalking", "isRunning", "isAiming", "isShooting", "isDead"})
      if (other != trigger) Body().ResetTrigger(other);
    Body().SetTrigger(trigger);
  }
  // Degrees the rifle points below the model's level forward.
  float RifleDip() {
    // The forward vector has length one, so its negated y is the sine of the dip: a y of -0.64
    // gives about 40 degrees, a level rifle gives 0 and a raised one gives a negative angle.
    const Vector3 aim = Rifle().forward();
    return Math::Asin(-aim.y) * Math::Rad2Deg;
  }

  // Must stay declared before game, whose options callback reads the path from it; members are
  // constructed in the order of their declaration.
  testing_support::GameplayContent content{kScene};
  GameSession game;
};

TEST_F(AiSoldierTemplate, TheRootHoldsTheConfigurationAndTheSoldierLayerTheModelWhatWalks) {
  EnemyScripts& soldier = Soldier();
  GameObject& root = soldier.gameObject();
  EXPECT_EQ(root.transform().rotation(), Quaternion::identity()) << "the sight looks by the model alone";
  const auto* config = root.GetComponent<Brindo::Zelmar::Enemy::AIData>();
  ASSERT_NE(config, nullptr);
  // Stops the test here if a sound is missing, since the lines below read the names through these
  // handles.
  ASSERT_TRUE(config->gunfireSound && config->enemyAlertSound && config->enemyDeathSound);
  EXPECT_EQ(config->gunfireSound->name(), "enemy_shot");
  EXPECT_EQ(config->enemyAlertSound->name(), "enemy_alert");
  EXPECT_NE(root.GetComponent<AudioSource>(), nullptr) << "the death sound's";

  ASSERT_TRUE(soldier.ChildObj);
  GameObject& model = *soldier.ChildObj;
  EXPECT_EQ(model.transform().parent(), &root.transform());
  const auto* brain = model.GetComponent<Brindo::Zelmar::Enemy::EnemyAI>();
  ASSERT_NE(brain, nullptr);
  EXPECT_EQ(brain->_EnemyScripts.get(), &soldier) << "it fires through the root's soldier layer";
  EXPECT_NE(model.GetComponent<NavMeshAgent>(), nullptr);
  EXPECT_NE(model.GetComponent<AudioSource>(), nullptr);
  ASSERT_EQ(soldier._anim.get(), model.GetComponent<Animator>());
  EXPECT_EQ(soldier._anim->controller()->name(), "soldier");

  for (const Transform* follows : {&soldier.EnemyCanvas->transform(), &soldier.txtanim->transform(), &Rifle()})
    EXPECT_TRUE(follows->IsChildOf(model.transform())) << follows->gameObject().name() << " walks with the model";
  // The muzzle hangs under the rifle and the rifle under the model, so a pose that moves the arm
  // also moves the point the bullets leave from.
  EXPECT_TRUE(soldier.BulletTransform->IsChildOf(Rifle()));
  for (const Handle<GameObject>& part : soldier.ChildWeaponsObjs) {
    ASSERT_TRUE(part);
    EXPECT_TRUE(part->transform().IsChildOf(Rifle())) << part->name();
  }
  int hit_colliders = 0;
  for (const CollisionDetection* receiver : model.GetComponentsInChildren<CollisionDetection>()) {
    EXPECT_EQ(receiver->_enemyscripts.get(), &soldier) << receiver->gameObject().name();
    ++hit_colliders;
  }
  // The loop would also pass if it found no receivers, so the number is checked too.
  EXPECT_EQ(hit_colliders, 4);
}

TEST_F(AiSoldierTemplate, TheRifleIsHeldLowAtRestAndLevelAtTheShoulderWhenShooting) {
  Request("isIdle");
  // Half a second gives the animator time to settle into the requested pose before it is measured.
  game.RunFor(0.5);
  EXPECT_GT(RifleDip(), 30.0f);
  EXPECT_LT(RifleDip(), 50.0f);

  Request("isShooting");
  game.RunFor(0.5);
  EXPECT_NEAR(RifleDip(), 0.0f, 8.0f) << "along the model's forward";
  // The dip says nothing about a rifle swung sideways. A dot product above 0.98 keeps it within
  // about 11 degrees of the model's forward in every direction.
  EXPECT_GT(Vector3::Dot(Rifle().forward(), Soldier().ChildObj->transform().forward()), 0.98f);
  const Vector3 muzzle = Soldier().BulletTransform->position();
  EXPECT_GT(muzzle.z - kFeet.z, 1.0f) << "clear of the body";
  EXPECT_NEAR(muzzle.y, 1.5f, 0.15f) << "at the shoulders, with the shot's kick";
}

TEST_F(AiSoldierTemplate, OnDeathTheRifleFallsBesideTheBody) {
  Request("isShooting");
  game.RunFor(0.5);
  EnemyScripts& soldier = Soldier();
  // The handle is taken before the death so that the same rifle can be followed afterwards.
  const Handle<GameObject> rifle = soldier.MainWeaponObj;
  soldier.EnemyBulletHit(100.0f);
  // The rifle can be active in the hierarchy while the model is switched off only if it no longer
  // hangs under the model.
  EXPECT_FALSE(soldier.ChildObj->activeSelf());
  EXPECT_TRUE(rifle->activeInHierarchy());
  // Long enough for the rifle to land, yet short of the 1.5 s after which it is removed along with
  // the enemy.
  game.RunFor(1.2);
  // The bounds are in world space, so the lowest point of each part is compared with the floor
  // whichever side the rifle came to rest on.
  for (const Collider* part : rifle->GetComponentsInChildren<Collider>())
    EXPECT_NEAR(part->bounds().min().y, 0.0f, 0.05f) << part->gameObject().name() << " lies on the floor";
  EXPECT_LT(Vector3::Distance(rifle->transform().position(), kFeet), 2.0f);
}

}  // namespace
}  // namespace soldiertest
