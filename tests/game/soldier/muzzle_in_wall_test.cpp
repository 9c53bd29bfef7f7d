// A shot whose bullet starts in a fixed solid collider has hit it there: the
// bullet is not let loose to be pushed out and fly on. Starting clear of it,
// or in a trigger or a moving body, the bullet flies as ever.
#include <string>

#include "game/soldier/soldier_world.h"
#include "platform/physics.h"
#include "platform/transform.h"

namespace soldiertest {
namespace {

struct WallCase {
  std::string name;
  float topBelowMuzzle;  // the bullet's radius is 0.06 m
  bool trigger;
  bool moving;
  bool stopped;
};

class MuzzleInWall : public SoldierWorld, public testing::WithParamInterface<WallCase> {
 protected:
  // A slab 2 m deep ahead of the soldier, its top this far below the muzzle.
  void SlabUnderMuzzle(const WallCase& wall, Vector3 muzzle) {
    GameObject& slab = GameObject::Create("Deck");
    slab.transform().setPosition({muzzle.x, muzzle.y - wall.topBelowMuzzle - 1.0f, muzzle.z + 0.5f});
    BoxCollider& box = slab.AddComponent<BoxCollider>();
    box.setSize({2.0f, 2.0f, 2.0f});
    box.setIsTrigger(wall.trigger);
    if (wall.moving) slab.AddComponent<Rigidbody>().setIsKinematic(true);
  }
};

TEST_P(MuzzleInWall, TheBulletGoesNoFurtherThanTheWallItStartsIn) {
  const WallCase& wall = GetParam();
  EnemyScripts& soldier = Soldier();
  const Vector3 muzzle = soldier.BulletTransform->position();
  SlabUnderMuzzle(wall, muzzle);
  soldier.Playertransform = &PlayerAt(muzzle + Vector3{0.0f, 0.0f, 10.0f}).transform();

  soldier.BulletFire();
  EXPECT_TRUE(soldier.MuzzleFlash->isPlaying()) << "the soldier fired either way";
  EXPECT_EQ(InUse("EnemyBullet"), wall.stopped ? 0 : 1);

  Seconds(0.2);
  bool beyond = false;
  for (const Handle<GameObject>& copy : pool().PoolToList) {
    if (copy && copy->CompareTag("EnemyBullet") && copy->activeSelf())
      beyond |= copy->transform().position().z > muzzle.z + 2.0f;
  }
  EXPECT_EQ(beyond, !wall.stopped);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, MuzzleInWall,
    testing::Values(WallCase{"Inside", -0.5f, false, false, true},
                    WallCase{"GrazingTheTop", 0.04f, false, false, true},
                    WallCase{"ClearOfTheTop", 0.1f, false, false, false},
                    WallCase{"InATrigger", -0.5f, true, false, false},
                    WallCase{"InAMovingBody", -0.5f, false, true, false}),
    [](const testing::TestParamInfo<WallCase>& tested) { return tested.param.name; });

}  // namespace
}  // namespace soldiertest
