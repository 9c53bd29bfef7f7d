// An enemy bullet's lifetime: retired after its free flight on every trip out
// of the pool, at once on crossing a trigger when it vanishes on impact, else
// a random while after each trigger it crosses, the earliest end winning. A
// long exchange of fire therefore never grows the pool past its stock.
#include "enemies/EnemyBullet.h"
#include "engine/math/random_seed.h"
#include "game/soldier/soldier_world.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/transform.h"

namespace soldiertest {
namespace {

class EnemyBulletLifetime : public SoldierWorld {
 protected:
  EnemyBulletLifetime() {
    GameObject& volume = GameObject::Create("Trigger");
    volume.transform().setPosition({0.0f, 1.0f, 20.0f});
    trigger = &volume.AddComponent<BoxCollider>();
    trigger->setIsTrigger(true);
    trigger->setSize({4.0f, 4.0f, 1.0f});
  }

  // A pooled bullet taken out, placed high above the floor and at rest.
  GameObject& TakeBullet() {
    GameObject& bullet = *pool().GetTheObject("EnemyBullet");
    bullet.transform().setPosition({0.0f, 5.0f, 0.0f});
    bullet.SetActive(true);
    bullet.GetComponent<Rigidbody>()->setVelocity(Vector3::zero());
    return bullet;
  }
  void CrossTrigger(GameObject& bullet) { world.SendTriggerEnter(bullet, *trigger); }
  // Frames until the bullet is retired; the seconds that took.
  double SecondsUntilRetired(GameObject& bullet, double limit = 10.0) {
    int frames = 0;
    while (bullet.activeSelf() && frames < limit * 60) {
      Frames(1);
      ++frames;
    }
    return frames / 60.0;
  }

  BoxCollider* trigger = nullptr;
};

TEST_F(EnemyBulletLifetime, EveryTripOutOfThePoolEndsAfterTheFreeFlight) {
  GameObject& bullet = TakeBullet();
  for (int trip = 0; trip < 3; ++trip) {
    bullet.transform().SetParent(&camera->transform());
    EXPECT_NEAR(SecondsUntilRetired(bullet), 2.0, 1.5 / 60) << "trip " << trip;
    EXPECT_EQ(bullet.transform().parent(), nullptr) << "detached as it retires";
    ASSERT_EQ(&TakeBullet(), &bullet) << "the first free copy again";
  }
}

TEST_F(EnemyBulletLifetime, VanishingOnImpactRetiresItAtTheTrigger) {
  GameObject& bullet = TakeBullet();
  bullet.GetComponent<EnemyBullet>()->destroyOnImpact = true;
  bullet.transform().SetParent(&camera->transform());
  CrossTrigger(bullet);
  EXPECT_FALSE(bullet.activeSelf());
  EXPECT_EQ(bullet.transform().parent(), nullptr);
}

TEST_F(EnemyBulletLifetime, ATriggerCrossedInFlightIsHeard) {
  GameObject& bullet = TakeBullet();
  bullet.GetComponent<EnemyBullet>()->destroyOnImpact = true;
  bullet.transform().setPosition({0.0f, 1.0f, 10.0f});
  bullet.GetComponent<Rigidbody>()->setVelocity({0.0f, 0.0f, 40.0f});
  const double seconds = SecondsUntilRetired(bullet);
  EXPECT_LT(seconds, 0.5) << "retired where it met the trigger, 10 m on";
  EXPECT_NEAR(bullet.transform().position().z, 19.5f, 1.0f);
}

TEST_F(EnemyBulletLifetime, OtherwiseItLingersARandomTimeInRangeAfterTheTrigger) {
  const EnemyBullet& settings = *TakeBullet().GetComponent<EnemyBullet>();
  for (int i = 0; i < 12; ++i) {
    GameObject& bullet = TakeBullet();
    CrossTrigger(bullet);
    const double seconds = SecondsUntilRetired(bullet);
    EXPECT_GE(seconds, settings.minDestroyTime) << i;
    EXPECT_LE(seconds, settings.maxDestroyTime + 1.0 / 60) << i;
  }
}

TEST_F(EnemyBulletLifetime, OfTwoTriggerDelaysTheEarlierEndRetiresIt) {
  constexpr double kGap = 0.25;  // seconds between the two triggers
  // A seed whose second delay, started later, still ends well first.
  std::uint64_t seed = 1;
  float first = 0.0f, second = 0.0f;
  for (;; ++seed) {
    engine::SeedRandom(seed);
    first = Random::Range(0.5f, 1.0f);
    second = Random::Range(0.5f, 1.0f);
    if (second + kGap < first - 0.1) break;
  }
  GameObject& bullet = TakeBullet();
  engine::SeedRandom(seed);
  CrossTrigger(bullet);
  Seconds(kGap);
  CrossTrigger(bullet);
  const double seconds = kGap + SecondsUntilRetired(bullet);
  EXPECT_NEAR(seconds, kGap + second, 1.5 / 60) << "the second delay ended first";
  EXPECT_LT(seconds, first);
}

class LongExchange : public SoldierWorld {
 protected:
  LongExchange() : SoldierWorld(PoolStock{.bullets = 10, .bulletsGrow = true}) {}
};

TEST_F(LongExchange, AMinuteOfFireKeepsTheBulletPoolAtItsStock) {
  EnemyScripts& soldier = Soldier();
  soldier.Playertransform = &PlayerAt({0.0f, 1.2f, 200.0f}).transform();
  int most_in_flight = 0;
  for (int shot = 0; shot < 240; ++shot) {
    soldier.BulletFire();
    most_in_flight = std::max(most_in_flight, InUse("EnemyBullet"));
    Seconds(0.25);
  }
  EXPECT_EQ(Stock("EnemyBullet"), 10);
  EXPECT_GE(most_in_flight, 8) << "two seconds of flight at four shots a second";
  EXPECT_LE(most_in_flight, 9);
}

}  // namespace
}  // namespace soldiertest
