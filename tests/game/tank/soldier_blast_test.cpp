// What blasts do to soldiers: per collider tagged "Enemy" in reach, 25 points
// from a barrel (through the collider's receiver) and 100 from a tank; head
// colliders and colliders out of reach take nothing.
#include <gmock/gmock.h>

#include "enemies/CollisionDetection.h"
#include "enemies/EnemyScripts.h"
#include "level/Variables.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tank_world.h"

namespace tanktest {
namespace {

class SoldierBlasts : public TankWorld {
 protected:
  SoldierBlasts() { Variables::Kills = 0; }
  ~SoldierBlasts() override { Variables::Kills = 0; }

  // A soldier laid out as the content lays it out: the soldier layer on the
  // root, its hit colliders (one per tag, stacked 0.5 m apart from `at`)
  // under the model, each with a receiver pointing back to the root.
  EnemyScripts& Soldier(Vector3 at, std::vector<const char*> tags) {
    GameObject& root = GameObject::Create("Soldier");
    root.transform().setPosition(at);
    EnemyScripts& soldier = root.AddComponent<EnemyScripts>();
    GameObject& model = GameObject::Create("Model");
    model.transform().SetParent(&root.transform(), false);
    soldier.ChildObj = &model;
    soldier.LifeFiller = &root.AddComponent<Image>();
    float height = 0.0f;
    for (const char* tag : tags) {
      GameObject& part = GameObject::Create(tag);
      part.setTag(tag);
      part.transform().SetParent(&model.transform(), false);
      part.transform().setLocalPosition({0.0f, height, 0.0f});
      part.AddComponent<SphereCollider>().setRadius(0.2f);
      part.AddComponent<CollisionDetection>()._enemyscripts = &soldier;
      height += 0.5f;
    }
    return soldier;
  }
  static float Life(const EnemyScripts& soldier) { return soldier.LifeFiller->fillAmount(); }
  void BlowUpBarrel(Vector3 at) {
    Handle<GameObject> barrel = &Barrel(at).gameObject();
    barrel->GetComponent<ExplosiveBarrelScript>()->explode = true;
    RunUntil([&] { return !barrel; });
  }
  void BlowUpTank(Vector3 at) {
    tankscript& tank = Tank(at);
    tank.EnemyBulletHit(100);
    RunUntil([&] { return paint->color() == Color::black(); });
  }
};

TEST_F(SoldierBlasts, ABarrelTakesTwentyFivePerBodyColliderInReach) {
  EnemyScripts& twoBodies = Soldier({5.0f, 0.5f, 0.0f}, {"Enemy", "Enemy", "Head"});
  EnemyScripts& headOnly = Soldier({-5.0f, 0.5f, 0.0f}, {"Head"});
  EnemyScripts& farAway = Soldier({0.0f, 0.5f, 14.0f}, {"Enemy"});
  BlowUpBarrel({0.0f, 0.6f, 0.0f});
  EXPECT_FLOAT_EQ(Life(twoBodies), 0.5f);
  EXPECT_FLOAT_EQ(Life(headOnly), 1.0f);
  EXPECT_FLOAT_EQ(Life(farAway), 1.0f);
  EXPECT_EQ(Variables::Kills, 0);
}

TEST_F(SoldierBlasts, ATankKillsASoldierThroughItsBodyCollider) {
  EnemyScripts& inReach = Soldier({8.0f, 0.5f, 0.0f}, {"Enemy"});
  EnemyScripts& headOnly = Soldier({-8.0f, 0.5f, 0.0f}, {"Head"});
  BlowUpTank({0.0f, 1.0f, 0.0f});
  EXPECT_TRUE(inReach.isdead);
  EXPECT_FLOAT_EQ(Life(inReach), 0.0f);
  EXPECT_FALSE(headOnly.isdead);
  EXPECT_EQ(Variables::Kills, 1);
}

TEST_F(SoldierBlasts, ATankHitsTheSoldierLayerOnTheColliderItselfDirectly) {
  GameObject& soldier = GameObject::Create("Soldier");
  soldier.setTag("Enemy");
  soldier.transform().setPosition({6.0f, 0.5f, 0.0f});
  soldier.AddComponent<SphereCollider>();
  EnemyScripts& layer = soldier.AddComponent<EnemyScripts>();
  layer.LifeFiller = &soldier.AddComponent<Image>();
  BlowUpTank({0.0f, 1.0f, 0.0f});
  EXPECT_TRUE(layer.isdead);
}

TEST_F(SoldierBlasts, AReceiverMissingFromATaggedColliderIsReportedAndSkipped) {
  GameObject& stray = GameObject::Create("Stray");
  stray.setTag("Enemy");
  stray.transform().setPosition({4.0f, 0.5f, 0.0f});
  stray.AddComponent<SphereCollider>();
  EnemyScripts& soldier = Soldier({-4.0f, 0.5f, 0.0f}, {"Enemy"});
  BlowUpBarrel({0.0f, 0.6f, 0.0f});
  EXPECT_FLOAT_EQ(Life(soldier), 0.75f);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], ::testing::HasSubstr("Stray"));
  warnings.clear();
}

}  // namespace
}  // namespace tanktest
