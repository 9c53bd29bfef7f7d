// What a player's bullet does to what it meets: soldiers' bodies and heads,
// metal, barrels and plain walls through solid contacts, and metal and tank
// triggers, which it may fly through.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "level/Variables.h"
#include "platform/transform.h"
#include "projectile_world.h"

namespace projectiletest {
namespace {

constexpr Vector3 kMuzzle{0.0f, 0.0f, 0.0f};
// At 400 m/s the bullet covers 8 m in a 0.02 s physics step, so three steps take it the 24 m that
// Shoot allows for.
constexpr Vector3 kShot{0.0f, 0.0f, 400.0f};
// Where targets stand: the bullet meets their near face 9.8 m out.
constexpr float kRange = 10.0f;

class BulletHits : public ProjectileWorld {
 protected:
  // One shot along +Z, and the frames for it to cover 24 m.
  GameObject& Shoot(Vector3 from = kMuzzle) {
    // The returned bullet can still be examined after its hit, because a retired bullet is
    // deactivated for reuse, not destroyed.
    GameObject* bullet = Fire(from, kShot);
    EXPECT_NE(bullet, nullptr);
    Frames(5);
    return *bullet;
  }
  // A soldier whose body and head lie in the shot's line, at heights 0 and 0.32.
  Soldier SoldierInTheLine(float distance = kRange) { return MakeSoldier({0.0f, -0.2f, distance}); }
  // Added to a muzzle position, this lifts the whole level shot to the head's height, so the
  // bullet passes above the body's centre line.
  static constexpr Vector3 kHeadHeight{0.0f, 0.32f, 0.0f};
};

enum class Target { Body, Head, Metal, Barrel, Wall };

// One target and the state expected after a single shot at it. Rows without a soldier carry a life
// of 1.0 that is not compared.
struct HitCase {
  const char* name;
  Target target;
  float life;  // of the soldier in the line, when there is one
  int headShots;
  std::size_t blood;
  std::size_t metalImpacts;
  bool barrelSetOff;
};

class BulletHitTable : public BulletHits, public ::testing::WithParamInterface<HitCase> {};

// Sets up one target per row, fires once, and checks every counter in the row, including those
// that should stay at zero. A metal hit that also drew blood would therefore fail.
TEST_P(BulletHitTable, DealsItsDamageLeavesItsMarkAndGoesBackToThePool) {
  const HitCase& c = GetParam();
  // Left without scripts unless the row places a soldier, which is how the life check below knows
  // to skip itself.
  Soldier soldier;
  ExplosiveBarrelScript* barrel = nullptr;
  Vector3 from = kMuzzle;
  switch (c.target) {
    case Target::Body: soldier = SoldierInTheLine(); break;
    case Target::Head:
      soldier = SoldierInTheLine();
      from = kHeadHeight;
      break;
    // The plate is 0.4 m thick and centred at 10 m, so its near face is at 10 - 0.2 = 9.8 m.
    case Target::Metal: Box("Plate", "Metal", {0.0f, 0.0f, kRange}, {2.0f, 2.0f, 0.4f}); break;
    case Target::Barrel: barrel = &Barrel({0.0f, 0.0f, kRange}); break;
    case Target::Wall: Box("Wall", "Untagged", {0.0f, 0.0f, kRange}, {2.0f, 2.0f, 0.4f}); break;
  }
  GameObject& bullet = Shoot(from);

  if (soldier.scripts) {
    EXPECT_FLOAT_EQ(soldier.life(), c.life);
  }
  EXPECT_EQ(Variables::HeadShots, c.headShots);
  // Blood comes from the pool, so copies in use are counted; metal impacts are counted by tag
  // among the objects in the scene.
  EXPECT_EQ(InUse("Blood").size(), c.blood);
  EXPECT_EQ(Tagged("MetalImpact").size(), c.metalImpacts);
  if (barrel) {
    EXPECT_EQ(barrel->explode, c.barrelSetOff);
  }
  EXPECT_FALSE(bullet.activeSelf()) << "retired at its first contact";
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, BulletHitTable,
    ::testing::Values(HitCase{"BodyTakesTwentyFive", Target::Body, 0.75f, 0, 1, 0, false},
                      HitCase{"HeadTakesAHundredAndCounts", Target::Head, 0.0f, 1, 1, 0, false},
                      HitCase{"MetalSparks", Target::Metal, 1.0f, 0, 0, 1, false},
                      HitCase{"BarrelIsSetOff", Target::Barrel, 1.0f, 0, 0, 0, true},
                      HitCase{"WallOnlyStopsIt", Target::Wall, 1.0f, 0, 0, 0, false}),
    [](const auto& test) { return std::string(test.param.name); });

// Each body hit takes a quarter of the soldier's life: three leave 0.25 and the fourth reaches 0.
// The kill and headshot counters run on through both halves of the test, so the second soldier
// raises kills from 1 to 2.
TEST_F(BulletHits, FourBodyHitsKillAFullSoldierAndOneHeadHitDoes) {
  Soldier shot_in_body = SoldierInTheLine();
  for (int hit = 1; hit <= 3; ++hit) Shoot();
  EXPECT_FALSE(shot_in_body.scripts->isdead);
  Shoot();
  EXPECT_TRUE(shot_in_body.scripts->isdead);
  EXPECT_EQ(Variables::Kills, 1);
  EXPECT_EQ(Variables::HeadShots, 0);

  // Three metres to the side, so the shot that starts at x = 3 has only this soldier in its line.
  Soldier shot_in_head = MakeSoldier({3.0f, -0.2f, kRange});
  Shoot(Vector3{3.0f, 0.0f, 0.0f} + kHeadHeight);
  EXPECT_TRUE(shot_in_head.scripts->isdead);
  EXPECT_EQ(Variables::Kills, 2);
  EXPECT_EQ(Variables::HeadShots, 1);
}

// The spray has to start exactly where the bullet was stopped, so the two positions are compared
// for equality; only the distance to the body gets a tolerance.
TEST_F(BulletHits, BloodSpraysFromWhereTheBulletStoppedBackAlongTheSurface) {
  SoldierInTheLine();
  GameObject& bullet = Shoot();
  ASSERT_EQ(InUse("Blood").size(), 1u);
  const Transform& blood = InUse("Blood")[0]->transform();
  EXPECT_EQ(blood.position(), bullet.transform().position());
  // Works out as 10 - 0.15 - 0.03 = 9.82 m, within 5 cm.
  EXPECT_NEAR(blood.position().z, kRange - 0.15f - 0.03f, 0.05f) << "at the body's face";
  EXPECT_EQ(blood.forward(), Vector3::back()) << "along the contact normal, toward the bullet";
}

// Every free blood copy is activated first. An active copy is no longer handed out, so the loop
// ends when the pool returns null, and the bullet then has to deal its damage without a spray.
TEST_F(BulletHits, WithNoBloodLeftInThePoolTheHitStillCountsAndRetiresTheBullet) {
  while (GameObject* blood = pool().GetTheObject("Blood")) blood->SetActive(true);
  Soldier soldier = SoldierInTheLine();
  GameObject& bullet = Shoot();
  EXPECT_FLOAT_EQ(soldier.life(), 0.75f);
  EXPECT_FALSE(bullet.activeSelf());
}

TEST_F(BulletHits, MetalImpactsArePickedAtRandomFromBothEffectsFacingTheShot) {
  Box("Plate", "Metal", {0.0f, 0.0f, kRange}, {2.0f, 2.0f, 0.4f});
  // Sixteen shots make it very unlikely to see one kind only: with even odds that is 2 / 65536,
  // about 1 in 33,000. They take 80 frames, roughly 1.3 s, and all the impacts must still exist at
  // the end to be counted.
  for (int shot = 0; shot < 16; ++shot) Shoot();
  std::set<std::string> kinds;
  for (GameObject* impact : Tagged("MetalImpact")) {
    kinds.insert(impact->name());
    EXPECT_EQ(impact->transform().forward(), Vector3::back());
  }
  EXPECT_EQ(Tagged("MetalImpact").size(), 16u);
  EXPECT_EQ(kinds, (std::set<std::string>{"MetalFlakes", "MetalSparks"}));
}

// The tag alone marks the dummy as an enemy. The bullet must cope with the absent component by
// logging one warning that names both the object and what it lacks, and still retire.
TEST_F(BulletHits, AnEnemyTaggedObjectWithoutItsReceiverIsReportedAndStillStopsTheBullet) {
  Box("Dummy", "Enemy", {0.0f, 0.0f, kRange}, {1.0f, 1.0f, 0.4f});
  GameObject& bullet = Shoot();
  EXPECT_FALSE(bullet.activeSelf());
  // Asserted rather than expected, because the lines below index the first warning.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("'Dummy'"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("CollisionDetection"), std::string::npos) << warnings[0];
  warnings.clear();
}

// --- triggers -----------------------------------------------------------------

TEST_F(BulletHits, ABulletThroughATankCostsItTwentyFiveAndHitsWhatIsBehind) {
  tankscript& tank = Tank({0.0f, -1.0f, 5.0f});
  // At 20 m the soldier is well behind the tank but still inside the 24 m that Shoot gives the
  // bullet.
  Soldier behind = SoldierInTheLine(20.0f);
  GameObject& bullet = Shoot();
  EXPECT_FLOAT_EQ(tank.fillerimg->fillAmount(), 0.75f);
  EXPECT_FLOAT_EQ(behind.life(), 0.75f);
  EXPECT_FALSE(bullet.activeSelf()) << "retired by the soldier, not by the tank";
}

TEST_F(BulletHits, FourBulletsThroughATankEmptyItsBar) {
  tankscript& tank = Tank({0.0f, -1.0f, 5.0f});
  // Each pass takes 0.25 off the bar, so 1.0 falls to 0 on the fourth, which also sets the tank's
  // explode flag.
  for (int shot = 0; shot < 4; ++shot) Shoot();
  EXPECT_FLOAT_EQ(tank.fillerimg->fillAmount(), 0.0f);
  EXPECT_TRUE(tank.explode);
}

TEST_F(BulletHits, AMetalTriggerSparksAndStopsTheBulletBeforeWhatIsBehind) {
  // Centred at x = 1 and 4 m wide, the grille spans x from -1 to 3, so the shot at x = 0 goes
  // through it off centre. That separates its nearest point, straight ahead, from its centre:
  // facing the centre would give a sideways part of about 0.2 instead of 0.
  Box("Grille", "Metal", {1.0f, 0.0f, 5.0f}, {4.0f, 2.0f, 0.2f}, true);
  Soldier behind = SoldierInTheLine(20.0f);
  GameObject& bullet = Shoot();
  EXPECT_FALSE(bullet.activeSelf());
  EXPECT_FLOAT_EQ(behind.life(), 1.0f);
  ASSERT_EQ(Tagged("MetalImpact").size(), 1u);
  // Turned from the world origin toward the grille's nearest point to the bullet.
  const Vector3 facing = Tagged("MetalImpact")[0]->transform().forward();
  EXPECT_NEAR(facing.x, 0.0f, 1e-4f);
  EXPECT_NEAR(facing.z, 1.0f, 1e-4f);
}

TEST_F(BulletHits, OtherTriggersLetTheBulletPass) {
  // Two metres deep, from z = 4 to z = 6, and without the metal tag, so the bullet should cross it
  // and still take 0.25 from the soldier.
  Box("Zone", "Untagged", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 2.0f}, true);
  Soldier behind = SoldierInTheLine(20.0f);
  Shoot();
  EXPECT_FLOAT_EQ(behind.life(), 0.75f);
}

}  // namespace
}  // namespace projectiletest
