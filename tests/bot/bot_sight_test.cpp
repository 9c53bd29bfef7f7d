/*
 * Places enemies and walls around the bot and checks what it turns to, walks to and fires at. The
 * fixture starts the bot in a world without enemies, and each test then adds its targets, runs
 * frames and reads the look and move axes and the F key. Where it matters which target was chosen,
 * the aim error toward that object is compared with the fire cone.
 */
#include "bot_world.h"
#include "platform/rendering.h"

namespace bottest {
namespace {

class BotSight : public BotWorld {
 protected:
  BotSight() { StartBot(); }
  // Frames until F goes down, or -1 within `limit`.
  int FramesToFire(int limit = 300) {
    const int frames = FramesUntil([] { return Held(VirtualKey::F); }, limit);
    // The key's state, not the frame count, tells success from running out of frames.
    return Held(VirtualKey::F) ? frames : -1;
  }
  float fire_cone = TestConfig().fire_cone;
};

struct AimCase {
  const char* name;
  Vector3 at;
  int x_sign, y_sign;  // of the first frame's look axes
};

// Makes a failing case print its name instead of its raw bytes.
void PrintTo(const AimCase& c, std::ostream* out) { *out << c.name; }

class BotAim : public BotSight, public ::testing::WithParamInterface<AimCase> {};

TEST_P(BotAim, TurnsTowardAnEnemyInViewAndFiresOnceOnTarget) {
  GameObject& enemy = Enemy("Enemy", GetParam().at);
  Frames(1);
  // Values within 0.01 of zero count as no turn, so tiny corrections do not pass for a direction.
  const auto sign = [](float v) { return v > 0.01f ? 1 : v < -0.01f ? -1 : 0; };
  EXPECT_EQ(sign(Axis("Mouse X")), GetParam().x_sign);
  EXPECT_EQ(sign(Axis("Mouse Y")), GetParam().y_sign);
  // Only a target dead ahead, with both signs 0, is fired at on the first frame; the others need a
  // turn first.
  EXPECT_EQ(Held(VirtualKey::F), GetParam().x_sign == 0 && GetParam().y_sign == 0);
  ASSERT_GE(FramesToFire(), 0);
  EXPECT_LT(AimError(enemy.transform().position()), fire_cone);
  Frames(30);
  EXPECT_TRUE(Held(VirtualKey::F)) << "stays on target";
}

// Targets at height 1.6 expect no vertical look. Behind is set slightly to the left, so that the
// shorter way round is clear.
INSTANTIATE_TEST_SUITE_P(Bot, BotAim,
                         ::testing::Values(AimCase{"Ahead", {0, 1.6f, 10}, 0, 0},
                                           AimCase{"Right", {7, 1.6f, 10}, 1, 0},
                                           AimCase{"Left", {-7, 1.6f, 10}, -1, 0},
                                           AimCase{"Above", {0, 6.0f, 10}, 0, 1},
                                           AimCase{"Below", {0, 0.0f, 4}, 0, -1},
                                           AimCase{"Behind", {-1, 1.6f, -10}, -1, 0},
                                           AimCase{"FarUpAHill", {0, 9.0f, 45}, 0, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(BotSight, StopsFiringWhenTheTargetLeavesTheCone) {
  GameObject& enemy = Enemy("Enemy", {0, 1.6f, 10});
  ASSERT_GE(FramesToFire(), 0);
  // Seen from the origin, 8 sideways at 10 ahead is about 39 degrees off.
  enemy.transform().setPosition({8, 1.6f, 10});
  Frames(1);
  EXPECT_FALSE(Held(VirtualKey::F));
  EXPECT_GT(Axis("Mouse X"), 0.0f);
}

TEST_F(BotSight, HoldsNothingWhileThereIsNoCameraToLookThrough) {
  Enemy("Enemy", {3, 1.6f, 40});
  ASSERT_GE(FramesToFire(), 0);
  // Walking and firing have to be under way first, or finding every input at zero afterwards would
  // prove nothing.
  ASSERT_EQ(Axis("Vertical"), 1.0f);
  Camera::main()->gameObject().SetActive(false);
  Frames(1);
  EXPECT_FALSE(Held(VirtualKey::F));
  for (const char* axis : {"Mouse X", "Mouse Y", "Horizontal", "Vertical"})
    EXPECT_EQ(Axis(axis), 0.0f) << axis;
}

// The level's root holding both must not make the wall part of the enemy.
class BotBehindAWall : public BotSight, public ::testing::WithParamInterface<bool> {};

TEST_P(BotBehindAWall, IsWalkedTowardNotShot) {
  GameObject* level = GetParam() ? &Object("Level", {}) : nullptr;
  Enemy("Enemy", {10, 1.6f, 8}, level);
  // The straight line from the origin to the enemy at (10, 8) passes through (5, 4), the middle of
  // this wall.
  Wall({5, 1.5f, 4}, {0.5f, 3, 4}, level);
  Frames(1);
  EXPECT_GT(Axis("Mouse X"), 0.0f) << "turns toward where it knows the enemy is";
  EXPECT_EQ(Axis("Vertical"), 0.0f) << "not yet facing it";
  EXPECT_EQ(FramesToFire(120), -1);
  EXPECT_EQ(Axis("Vertical"), 1.0f) << "walks once facing it";
  EXPECT_NEAR(Axis("Mouse X"), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Bot, BotBehindAWall, ::testing::Bool(), [](const auto& test) {
  return std::string(test.param ? "UnderOneLevelRoot" : "Apart");
});

TEST_F(BotSight, WalksTowardAFarEnemyInViewWhileAimingAtIt) {
  GameObject& enemy = Enemy("Enemy", {0, 6, 40});
  ASSERT_GE(FramesToFire(), 0);
  EXPECT_EQ(Axis("Vertical"), 1.0f);
  EXPECT_LT(AimError(enemy.transform().position()), fire_cone);
  // Halving the distance from 40 to 20 is what has to end the walk.
  enemy.transform().setPosition({0, 1.6f, 20});
  Frames(30);
  EXPECT_EQ(Axis("Vertical"), 0.0f) << "close enough: it stands and shoots";
}

TEST_F(BotSight, PrefersAHeadInViewOverANearerBody) {
  Enemy("Enemy", {-2, 1.0f, 6});
  GameObject& soldier = Enemy("Enemy", {3, 1.0f, 12});
  // The plate below, at z 11.8, is nearer than the head at 12, so a line of sight meets it first.
  // Its place under the head in the hierarchy ties it to the target.
  GameObject& head = Enemy("Head", {3, 2.1f, 12}, &soldier, {0.3f, 0.3f, 0.3f});
  // A helmet in front of the face is still the same soldier.
  Wall({3, 2.1f, 11.8f}, {0.35f, 0.35f, 0.05f}, &head);
  ASSERT_GE(FramesToFire(), 0);
  EXPECT_LT(AimError(head.transform().position()), fire_cone);
}

TEST_F(BotSight, AHeadOutOfSightLeavesTheBodyInView) {
  GameObject& body = Enemy("Enemy", {-3, 1.0f, 8});
  Enemy("Head", {3, 1.6f, 12});
  // The line from the origin to the head at (3, 12) crosses x 1.5 at z 6, right where this wall
  // stands. The body, on the other side, stays in view.
  Wall({1.5f, 1.6f, 6}, {1, 2, 0.5f});
  ASSERT_GE(FramesToFire(), 0);
  EXPECT_LT(AimError(body.transform().position()), fire_cone);
}

class BotIgnores : public BotSight, public ::testing::WithParamInterface<bool> {};

TEST_P(BotIgnores, TheDead) {
  GameObject& dead = Enemy("Enemy", {0, 1.6f, 6});
  // Either change leaves the tag and the position as they were, so the bot has to notice the
  // collider or the active state.
  if (GetParam()) dead.GetComponent<Collider>()->setEnabled(false);
  else dead.SetActive(false);
  Frames(30);
  EXPECT_FALSE(Held(VirtualKey::F));
  EXPECT_EQ(Axis("Vertical"), 0.0f) << "nothing to walk to";
  EXPECT_EQ(Axis("Mouse X"), 0.0f);

  // A live target shows that the bot held its fire because of the dead one, not because it never
  // shoots.
  GameObject& live = Enemy("Enemy", {6, 1.6f, 12});
  ASSERT_GE(FramesToFire(), 0);
  EXPECT_LT(AimError(live.transform().position()), fire_cone);
}

INSTANTIATE_TEST_SUITE_P(Bot, BotIgnores, ::testing::Bool(), [](const auto& test) {
  return std::string(test.param ? "ColliderDisabled" : "ObjectInactive");
});

}  // namespace
}  // namespace bottest
