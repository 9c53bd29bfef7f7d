// A thrown grenade: its throw and spin, the clatter of its contacts, the fuse,
// the ground effect, and the blast's damage and pushes collider by collider.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/BlastMark.h"
#include "level/CameraShake.h"
#include "platform/transform.h"
#include "projectile_world.h"

namespace projectiletest {
namespace {

// High enough that targets can be placed all round the blast, and the base from which the drop
// tests measure their ground.
constexpr Vector3 kAloft{0.0f, 10.0f, 0.0f};

class Grenade : public ProjectileWorld {
 protected:
  // A grenade that neither flies nor falls: it explodes where it is put.
  GrenadeScript& Hang(Vector3 at = kAloft) {
    GrenadeScript& grenade = Throw(at);
    // Has to come after Throw, which returns with a force already chosen, and before the first
    // frame, when that force would be applied.
    grenade.throwForce = 0.0f;
    grenade.GetComponent<Rigidbody>()->setUseGravity(false);
    return grenade;
  }
  // Runs until the blast; the seconds from now until then.
  double UntilItExplodes(const GrenadeScript& grenade) {
    // The grenade going inactive is taken as the sign of the blast. The 6 s limit leaves a second
    // beyond the 5 s fuse, so a grenade that never explodes fails the test instead of hanging it.
    const double from = Now();
    while (grenade.gameObject().activeSelf() && Now() - from < 6.0) Frames(1);
    EXPECT_FALSE(grenade.gameObject().activeSelf()) << "no blast within 6 s";
    return Now() - from;
  }
  // Two frames last 0.033 s, longer than a 0.02 s physics step, so at least one step runs before a
  // test reads velocities.
  void Explode(const GrenadeScript& grenade) {
    UntilItExplodes(grenade);
    Frames(2);  // pushes act at the next physics step
  }
};

TEST_F(Grenade, IsThrownAlongItsForwardAxisSpinningAboutItsOwnSideAxis) {
  // A quarter turn about Y swings forward from +Z to +X, so the throw should appear in x and leave
  // z at zero.
  const Quaternion facing = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  GrenadeScript& grenade = Throw(kAloft, facing);
  EXPECT_GE(grenade.throwForce, 1500.0f);
  EXPECT_LE(grenade.throwForce, 2500.0f);
  // Three frames can hold more than one physics step, yet the speed must match a single step of
  // force. For a force of 1500 that is 1500 * 0.02 / 2 = 15 m/s, and for 2500 it is 25 m/s.
  Frames(3);
  const Rigidbody& body = *grenade.GetComponent<Rigidbody>();
  // One physics step of the throw force on 2 kg.
  EXPECT_NEAR(body.velocity().x, grenade.throwForce * 0.02f / 2.0f, 1e-3f);
  EXPECT_NEAR(body.velocity().z, 0.0f, 1e-4f);
  // Normalised so that only the axis and the sense of the spin count, not its speed.
  const Vector3 spin_axis = body.angularVelocity().normalized();
  const Vector3 side = facing * Vector3::right();
  EXPECT_NEAR(Vector3::Dot(spin_axis, side), 1.0f, 1e-4f) << "about its local X axis only";
}

TEST_F(Grenade, ClattersOnEveryContact) {
  Floor();
  TestClip clatter("clatter");
  GrenadeScript& grenade = Hang({0.0f, 1.0f, 0.0f});
  // Hang switched gravity off; with it back on and no throw force, the grenade drops straight
  // down. From 1 m it has fallen about 0.44 m after 0.3 s and has reached the floor by 0.6 s.
  grenade.GetComponent<Rigidbody>()->setUseGravity(true);
  grenade.impactSound->clip = &clatter.clip;
  Seconds(0.3);
  EXPECT_FALSE(grenade.impactSound->isPlaying()) << "still falling";
  Seconds(0.3);
  EXPECT_TRUE(grenade.impactSound->isPlaying());
}

TEST_F(Grenade, ExplodesFiveSecondsAfterItStartsAndIsLeftInactiveWithItsMarkOnTheGround) {
  Floor();
  // Placed away from the origin in x and z, so a mark left at the origin by mistake would not pass
  // for one directly below the grenade.
  GrenadeScript& grenade = Hang({2.0f, 0.3f, 1.0f});
  const double fuse = UntilItExplodes(grenade);
  EXPECT_GE(fuse, 5.0);
  EXPECT_LE(fuse, 5.0 + 2 * kFrame + 1e-6) << "the fuse starts with the grenade's first frame";
  // Ten more frames give a delayed destruction time to show itself.
  Frames(10);
  EXPECT_FALSE(grenade.isDestroyed()) << "deactivated, never destroyed";
  ASSERT_EQ(Tagged("Explosion").size(), 1u);
  const Transform& mark = Tagged("Explosion")[0]->transform();
  EXPECT_NEAR(Vector3::Distance(mark.position(), {2.0f, 0.0f, 1.0f}), 0.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Dot(mark.forward(), Vector3::up()), 1.0f, 1e-5f) << "its forward axis along the ground's normal";
}

// One height of fall and the number of ground marks it should leave. The two rows lie 5 m either
// side of the 50 m limit.
struct DropCase {
  const char* name;
  float drop;  // metres of air below the grenade
  std::size_t marks;
};

class GrenadeInTheAir : public Grenade, public ::testing::WithParamInterface<DropCase> {};

TEST_P(GrenadeInTheAir, MarksGroundWithinFiftyMetresAndHurtsEitherWay) {
  // The floor goes below the blast by the row's drop: 10 - 45 = -35 or 10 - 55 = -45. The soldier
  // 3 m away loses 0.1 in both rows, since damage does not depend on finding ground.
  Floor(kAloft.y - GetParam().drop);
  Soldier near = MakeSoldier(kAloft + Vector3{3.0f, 0.0f, 0.0f});
  Explode(Hang());
  EXPECT_EQ(Tagged("Explosion").size(), GetParam().marks);
  EXPECT_FLOAT_EQ(near.life(), 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Drops, GrenadeInTheAir,
                         ::testing::Values(DropCase{"GroundAt45Metres", 45.0f, 1},
                                           DropCase{"GroundAt55Metres", 55.0f, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// The near soldier has three body colliders at 0.1 each, leaving 0.7; a head that counted would
// bring it to 0.6. The one 30 m away is out of reach and must keep full life.
TEST_F(Grenade, EachBodyColliderInRangeTakesTenAndBleedsHeadsTakeNothing) {
  Soldier near = MakeSoldier(kAloft + Vector3{5.0f, -0.5f, 0.0f}, 3);
  Soldier far = MakeSoldier(kAloft + Vector3{0.0f, -0.5f, 30.0f}, 3);
  Explode(Hang());
  EXPECT_FLOAT_EQ(near.life(), 0.7f);
  EXPECT_FLOAT_EQ(far.life(), 1.0f);
  std::vector<Vector3> splashes;
  for (GameObject* splash : Tagged("BloodFx")) splashes.push_back(splash->transform().position());
  ASSERT_EQ(splashes.size(), 3u);
  for (const Collider* part : near.body) {
    // The splash belongs at the point of the collider's bounds closest to the blast, not at the
    // part's centre, and it is matched exactly.
    const Vector3 nearest = part->bounds().ClosestPoint(kAloft);
    EXPECT_NE(std::find(splashes.begin(), splashes.end(), nearest), splashes.end())
        << "no splash at the point of a part's bounds nearest the blast";
  }
}

TEST_F(Grenade, PushesEachBodyOncePerColliderExceptOnLayerEight) {
  Rigidbody& ball = Ball(kAloft + Vector3{5.0f, 0.0f, 0.0f});
  Rigidbody& unpushed = Ball(kAloft + Vector3{-5.0f, 0.0f, 0.0f}, kBlastProofLayer);
  Rigidbody& out_of_reach = Ball(kAloft + Vector3{0.0f, 0.0f, 30.0f});
  Rigidbody& two_colliders = Ball(kAloft + Vector3{0.0f, 0.0f, -5.0f});
  GameObject& second = GameObject::Create("Second");
  // As a child without a rigidbody of its own, this collider belongs to the parent's body. The
  // blast then meets that body twice and pushes it twice as hard as the single ball, which is also
  // 5 m away.
  second.transform().SetParent(&two_colliders.transform(), false);
  second.AddComponent<SphereCollider>().setRadius(0.25f);

  Explode(Hang());
  const Vector3 push = ball.velocity();
  EXPECT_GT(push.x, 0.0f) << "away from the blast";
  EXPECT_GT(push.y, 0.0f) << "and lifted: the push comes from 3 m below it";
  // An exact zero holds only if nothing else moves the balls, gravity included.
  EXPECT_EQ(unpushed.velocity(), Vector3::zero());
  EXPECT_EQ(out_of_reach.velocity(), Vector3::zero());
  EXPECT_NEAR(two_colliders.velocity().magnitude(), 2.0f * push.magnitude(), 1e-3f * push.magnitude());
}

// Unlike a bullet, which takes a quarter of the tank's bar, one blast empties it. Targets at 8 m
// are within reach and the barrel at 30 m is not.
TEST_F(Grenade, WrecksATankAndSetsOffABarrelInReach) {
  tankscript& tank = Tank(kAloft + Vector3{8.0f, -1.0f, 0.0f});
  ExplosiveBarrelScript& barrel = Barrel(kAloft + Vector3{-8.0f, 0.0f, 0.0f});
  ExplosiveBarrelScript& out_of_reach = Barrel(kAloft + Vector3{-30.0f, 0.0f, 0.0f});
  UntilItExplodes(Hang());
  EXPECT_FLOAT_EQ(tank.fillerimg->fillAmount(), 0.0f);
  EXPECT_TRUE(tank.explode);
  EXPECT_TRUE(barrel.explode);
  EXPECT_FALSE(out_of_reach.explode);
}

TEST_F(Grenade, ShakesTheCamera) {
  GameObject& rig = GameObject::Create("CameraRig");
  rig.transform().setPosition({0.0f, 2.0f, -10.0f});
  CameraShake& shake = GameObject::Create("Shaker").AddComponent<CameraShake>();
  shake.Camera = &rig;
  // Flat at 0.5 for its whole second, so the shake does not start from or fade to nothing and the
  // very next frame already finds the rig displaced.
  shake.curve = AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 0.5f);
  UntilItExplodes(Hang());
  Frames(1);
  EXPECT_NE(rig.transform().position(), (Vector3{0.0f, 2.0f, -10.0f}));
}

}  // namespace
}  // namespace projectiletest
