#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay_session.h"
#include "platform/physics.h"
#include "player/FpsControllerVarnok.h"

namespace {
using world_testing::GameplaySession;

constexpr float kStandHeight = 1.0f;     // PlayerStart: a standing 2 m capsule's centre
constexpr float kCapsuleRadius = 0.45f;  // a little under the player's own
constexpr float kPerimeter = 32.5f;      // the outer wall's outer face, from the centre
const Vector3 kOrigins[world_testing::kModes] = {{0.0f, 0.0f, 0.0f}, {-287.0f, 0.0f, 0.0f}};

// Nothing solid but the player where a standing capsule with its centre at
// `centre` would be.
bool RoomToStand(Vector3 centre) {
  const Vector3 half_up = Vector3::up() * (kStandHeight - kCapsuleRadius - 0.05f);
  for (const Vector3 ball : {centre + half_up, centre - half_up}) {
    for (Collider* found : Physics::OverlapSphere(ball, kCapsuleRadius)) {
      if (!found->gameObject().GetComponentInParent<FpsControllerVarnok>()) return false;
    }
  }
  return true;
}

class WalkableWorld : public ::testing::TestWithParam<int> {
 protected:
  int mode() const { return GetParam(); }
  Vector3 origin() const { return kOrigins[mode()]; }
  GameplaySession session_{GetParam(), 0};
};

TEST_P(WalkableWorld, EveryPlayerStartStandsOnLevelFloorWithRoomToStand) {
  for (GameObject* level : GameplaySession::Levels(mode())) {
    SCOPED_TRACE(level->name());
    Transform* start = level->transform().Find("PlayerStart");
    ASSERT_NE(start, nullptr);
    const Vector3 centre = start->position();
    RaycastHit floor;
    ASSERT_TRUE(Physics::Raycast(centre, Vector3::down(), floor, 3.0f));
    EXPECT_NEAR(floor.distance(), kStandHeight, 0.05f);
    EXPECT_GT(floor.normal().y, 0.99f);
    EXPECT_TRUE(RoomToStand(centre));
  }
}

TEST_P(WalkableWorld, EveryLineOutOfTheCompoundMeetsAWall) {
  for (GameObject* level : GameplaySession::Levels(mode())) {
    const Vector3 centre = level->transform().Find("PlayerStart")->position();
    if (centre.y > kStandHeight + 0.1f) continue;  // raised places look over the walls
    SCOPED_TRACE(level->name());
    // At the player's height and as high as a jump from a roof could reach.
    for (const Vector3 from : {centre, centre + Vector3::up() * 5.0f}) {
      for (int i = 0; i < 16; ++i) {
        const float angle = static_cast<float>(i) * 22.5f * Math::Deg2Rad;
        const Vector3 direction(Math::Sin(angle), 0.0f, Math::Cos(angle));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(from, direction, hit, 100.0f)) << "direction " << i << " at " << from.y;
        const Vector3 local = hit.point() - origin();
        EXPECT_LE(std::fabs(local.x), kPerimeter) << "direction " << i << " at " << from.y;
        EXPECT_LE(std::fabs(local.z), kPerimeter) << "direction " << i << " at " << from.y;
      }
    }
  }
}

// The ramp, its landing and the way through the rail onto the raised floor of
// the level fought in place, as (x, z) turns in the environment's own axes.
const std::vector<std::vector<Vector2>> kWaysUp = {
    {{10.0f, -1.0f}, {26.0f, -1.0f}, {26.0f, -3.5f}, {19.4f, -7.0f}},
    {{11.0f, -11.0f}, {25.0f, -11.0f}, {25.0f, -8.0f}, {19.1f, -6.0f}},
};

TEST_P(WalkableWorld, TheRaisedFloorIsReachedOnFootWithoutAStepOrAWall) {
  const std::vector<Vector2>& way = kWaysUp[static_cast<std::size_t>(mode())];
  float last_height = 0.0f;
  for (std::size_t leg = 0; leg + 1 < way.size(); ++leg) {
    const Vector2 from = way[leg], to = way[leg + 1];
    // Samples 0.3 m apart or a little less, off the edges where two floors meet.
    const int steps = static_cast<int>((to - from).magnitude() / 0.3f);
    for (int s = 0; s <= steps; ++s) {
      const Vector2 p = from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps));
      SCOPED_TRACE("at " + std::to_string(p.x) + ", " + std::to_string(p.y));
      RaycastHit floor;
      ASSERT_TRUE(Physics::Raycast(origin() + Vector3(p.x, 20.0f, p.y), Vector3::down(), floor, 25.0f));
      const float height = floor.point().y;
      EXPECT_GT(floor.normal().y, std::cos(25.0f * Math::Deg2Rad));
      EXPECT_LT(std::fabs(height - last_height), 0.3f);
      EXPECT_TRUE(RoomToStand(floor.point() + Vector3::up() * (kStandHeight + 0.05f)));
      last_height = height;
    }
  }
  const Vector3 start = GameplaySession::Levels(mode())[1]->transform().Find("PlayerStart")->position();
  EXPECT_NEAR(last_height, start.y - kStandHeight, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(BothModes, WalkableWorld, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& p) { return std::string(world_testing::kEnvironments[p.param]); });
}  // namespace
