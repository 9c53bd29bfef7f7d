// A soldier's shot: one pooled bullet from the muzzle, straight at where the
// target is now at the soldier's bullet speed, with the muzzle's flash,
// sparks and light; no bullet to be had, no shot at all.
#include "game/soldier/soldier_world.h"
#include "platform/physics.h"
#include "platform/transform.h"

namespace soldiertest {
namespace {

using BulletFire = SoldierWorld;

// Returns the first active enemy bullet, or null when none is out. The tests dereference the
// result directly, so they call it only after a shot that should have produced one.
GameObject* ActiveBullet(ObjectPooling& pool) {
  for (const Handle<GameObject>& copy : pool.PoolToList) {
    if (copy && copy->CompareTag("EnemyBullet") && copy->activeSelf()) return copy.get();
  }
  return nullptr;
}

TEST_F(BulletFire, SendsOneBulletFromTheMuzzleStraightAtTheTarget) {
  EnemyScripts& soldier = Soldier();
  // Turning the soldier makes the muzzle's facing differ from the line to the target, so the test
  // can tell the two apart: the bullet takes its rotation from the muzzle but its velocity from
  // the aim.
  soldier.transform().setEulerAngles({0.0f, 20.0f, 0.0f});
  GameObject& player = PlayerAt({3.0f, 1.2f, 12.0f});
  soldier.Playertransform = &player.transform();
  const Transform& muzzle = *soldier.BulletTransform;

  soldier.BulletFire();
  ASSERT_EQ(InUse("EnemyBullet"), 1);
  GameObject& bullet = *ActiveBullet(pool());
  EXPECT_EQ(bullet.transform().position(), muzzle.position());
  EXPECT_EQ(bullet.transform().rotation(), muzzle.rotation());
  const Vector3 aim = (player.transform().position() - muzzle.position()).normalized();
  EXPECT_EQ(bullet.GetComponent<Rigidbody>()->velocity(), aim * kBulletForce);
  EXPECT_TRUE(soldier.MuzzleFlash->isPlaying());
  EXPECT_TRUE(soldier.MuzzleSpark->isPlaying());
  EXPECT_TRUE(soldier.FlashLight->enabled());

  // At 60 frames a second this is 0.1 s, twice the time the light stays on.
  Frames(6);
  EXPECT_FALSE(soldier.FlashLight->enabled()) << "on for 0.05 s";
  const Vector3 travelled = bullet.transform().position() - muzzle.position();
  // 0.9999 allows less than one degree off the line, so a bullet that dropped or drifted
  // noticeably would fail.
  EXPECT_GT(Vector3::Dot(travelled.normalized(), aim), 0.9999f) << "it flies at the target";
}

TEST_F(BulletFire, AimsAtTheTargetsPlaceWhenFiredNotLater) {
  EnemyScripts& soldier = Soldier();
  GameObject& player = PlayerAt({0.0f, 1.2f, 10.0f});
  soldier.Playertransform = &player.transform();
  soldier.BulletFire();
  Rigidbody& body = *ActiveBullet(pool())->GetComponent<Rigidbody>();
  const Vector3 fired = body.velocity();
  // A bullet that followed its target would have to change its velocity after this sideways move
  // of 5 m.
  player.transform().setPosition({5.0f, 1.2f, 10.0f});
  Frames(3);
  EXPECT_EQ(body.velocity(), fired);
}

TEST_F(BulletFire, WithoutATargetSetItFindsThePlayerAndWithoutOneItHoldsFire) {
  EnemyScripts& soldier = Soldier();
  // There is neither a stored target nor a player to find yet, so no bullet leaves the pool.
  soldier.BulletFire();
  EXPECT_EQ(InUse("EnemyBullet"), 0);
  EXPECT_FALSE(soldier.MuzzleFlash->isPlaying());

  GameObject& player = PlayerAt({0.0f, 1.2f, 10.0f});
  soldier.BulletFire();
  EXPECT_EQ(InUse("EnemyBullet"), 1);
  // The player found by the second call is also stored as the target.
  EXPECT_EQ(soldier.Playertransform.get(), &player.transform());
}

// The aim is the normalized difference of two equal positions. That comes out as the zero vector,
// so the bullet is still taken from the pool but gets no speed.
TEST_F(BulletFire, ATargetAtTheMuzzleGetsABulletThatDoesNotMove) {
  EnemyScripts& soldier = Soldier();
  GameObject& player = PlayerAt(soldier.BulletTransform->position());
  soldier.Playertransform = &player.transform();
  soldier.BulletFire();
  EXPECT_EQ(ActiveBullet(pool())->GetComponent<Rigidbody>()->velocity(), Vector3::zero());
}

class EmptyPool : public SoldierWorld {
 protected:
  // One bullet and no growth: after the first shot the pool has nothing left to give.
  EmptyPool() : SoldierWorld(PoolStock{.bullets = 1, .bulletsGrow = false}) {}
};

TEST_F(EmptyPool, NoFreeBulletMeansNoShotAndNoMuzzleEffects) {
  EnemyScripts& soldier = Soldier();
  soldier.Playertransform = &PlayerAt({0.0f, 1.2f, 30.0f}).transform();
  soldier.BulletFire();
  ASSERT_EQ(InUse("EnemyBullet"), 1);
  // Lets the effects of the first shot run out, so that the checks after the second call can only
  // be about that call.
  Seconds(0.5);
  ASSERT_FALSE(soldier.MuzzleFlash->isPlaying());
  ASSERT_FALSE(soldier.MuzzleSpark->isPlaying());

  soldier.BulletFire();
  // The stock is still one, so the pool did not make an extra bullet to serve the request.
  EXPECT_EQ(Stock("EnemyBullet"), 1);
  EXPECT_FALSE(soldier.MuzzleFlash->isPlaying());
  EXPECT_FALSE(soldier.MuzzleSpark->isPlaying());
  EXPECT_FALSE(soldier.FlashLight->enabled());
}

}  // namespace
}  // namespace soldiertest
