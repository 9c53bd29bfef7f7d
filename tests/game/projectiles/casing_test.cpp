// A pooled casing: back to the pool after its time on every use, and one
// clink shortly after its first ejection.
#include <gtest/gtest.h>

#include "player/CasingScript.h"
#include "projectile_world.h"

namespace projectiletest {
namespace {

class Casing : public ProjectileWorld {
 protected:
  static constexpr Vector3 kEjector{0.0f, 1.5f, 0.0f};
  // Frames until `done`, at most `limit` seconds; the seconds it took.
  template <class Done>
  double Until(Done done, double limit) {
    const double from = Now();
    while (!done() && Now() - from < limit) Frames(1);
    EXPECT_TRUE(done()) << "not within " << limit << " s";
    return Now() - from;
  }
};

TEST_F(Casing, GoesBackToThePoolAfterItsTimeOnEveryUse) {
  Floor();
  GameObject* first = nullptr;
  for (int use = 0; use < 3; ++use) {
    GameObject* casing = Eject(kEjector);
    ASSERT_NE(casing, nullptr);
    if (!first) first = casing;
    EXPECT_EQ(casing, first) << "the pool hands the same copy out again";
    const double out = Until([&] { return !casing->activeSelf(); }, 3.0);
    EXPECT_NEAR(out, kCasingLifetime, kFrame + 1e-6) << "use " << use;
  }
}

TEST_F(Casing, SteadyFireNeverEmptiesThePool) {
  Floor();
  // Fewer casings out at a time than the pool holds, but fifteen times as
  // many in all.
  for (int shot = 0; shot < 15 * kCasingStock; ++shot) {
    ASSERT_NE(Eject(kEjector), nullptr) << "shot " << shot;
    Seconds(0.4);
  }
}

TEST_F(Casing, ClinksOnceShortlyAfterItsFirstEjection) {
  Floor();
  TestClip clink("clink");
  for (const auto& copy : pool().PoolToList) {
    if (auto* casing = copy->GetComponent<CasingScript>()) casing->casingSounds = {&clink.clip};
  }
  GameObject& casing = *Eject(kEjector);
  AudioSource& source = *casing.GetComponent<AudioSource>();
  const double heard = Until([&] { return source.isPlaying(); }, 1.0);
  EXPECT_GE(heard, 0.25);
  EXPECT_LE(heard, 0.85 + 2 * kFrame + 1e-6);
  EXPECT_EQ(source.clip, &clink.clip);

  source.Stop();
  Until([&] { return !casing.activeSelf(); }, 3.0);
  ASSERT_EQ(Eject(kEjector), &casing);
  Seconds(0.9);
  EXPECT_FALSE(source.isPlaying()) << "a reused casing only falls and spins";
}

}  // namespace
}  // namespace projectiletest
