// When a player's bullet goes back to the pool: after its free flight, at
// once on impact, or after a random linger; and, through every reuse, so
// that a long fight keeps the pool at its stock.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/transform.h"
#include "projectile_world.h"

namespace projectiletest {
namespace {

constexpr Vector3 kIntoTheSky{0.0f, 300.0f, 0.0f};

class BulletLifetime : public ProjectileWorld {
 protected:
  // Frames until the bullet is back in the pool; the scaled time then.
  double RetiredAt(const GameObject& bullet, double limit = 5.0) {
    const double end = Now() + limit;
    while (bullet.activeSelf() && Now() < end) Frames(1);
    EXPECT_FALSE(bullet.activeSelf()) << "still out after " << limit << " s";
    return Now();
  }
};

TEST_F(BulletLifetime, AFreeFlyingBulletReturnsAfterItsFlightTime) {
  const double fired = Now();
  GameObject& bullet = *Fire({}, kIntoTheSky);
  EXPECT_NEAR(RetiredAt(bullet) - fired, kBulletLifetime, kFrame + 1e-6);
}

TEST_F(BulletLifetime, AReusedBulletIsRetiredAgainAfterItsFlightTime) {
  GameObject& first = *Fire({}, kIntoTheSky);
  RetiredAt(first);
  // The pool hands out its first free copy: the same bullet again.
  const double fired = Now();
  ASSERT_EQ(Fire({}, kIntoTheSky), &first);
  EXPECT_NEAR(RetiredAt(first) - fired, kBulletLifetime, kFrame + 1e-6);
}

TEST_F(BulletLifetime, WithoutDestroyOnImpactABulletLingersARandomTimeInRange) {
  Box("Ground", "Untagged", {0.0f, 0.0f, 10.0f}, {20.0f, 20.0f, 0.4f});
  std::vector<double> lingers;
  for (int shot = 0; shot < 8; ++shot) {
    GameObject& bullet = *Fire({}, {0.0f, 0.0f, 400.0f});
    bullet.GetComponent<BulletScript>()->destroyOnImpact = false;
    // It lands in this frame's physics step or the next one's.
    Frames(1);
    const double landed = Now();
    lingers.push_back(RetiredAt(bullet) - landed);
  }
  for (double linger : lingers) {
    EXPECT_GE(linger, kMinLinger - 1e-6);
    EXPECT_LE(linger, kMaxLinger + 2 * kFrame + 1e-6);
  }
  EXPECT_GT(*std::max_element(lingers.begin(), lingers.end()) - *std::min_element(lingers.begin(), lingers.end()),
            0.2)
      << "drawn afresh for each bullet";
}

TEST_F(BulletLifetime, ALongFightKeepsThePoolAtItsStock) {
  Box("Wall", "Untagged", {0.0f, 0.0f, 30.0f}, {4.0f, 4.0f, 0.4f});
  // Two shots a second for a minute, every other one into the open sky where
  // only the flight time brings it back.
  for (int shot = 0; shot < 120; ++shot) {
    ASSERT_NE(Fire({}, shot % 2 ? kIntoTheSky : Vector3{0.0f, 0.0f, 400.0f}), nullptr);
    Seconds(0.5);
    ASSERT_EQ(pool().PoolToList.size(), static_cast<std::size_t>(kBulletStock + kBloodStock + kCasingStock))
        << "after shot " << shot;
  }
  Seconds(kBulletLifetime);
  EXPECT_TRUE(InUse("Bullet").empty());
}

}  // namespace
}  // namespace projectiletest
