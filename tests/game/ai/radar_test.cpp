// The soldier's sight and hearing: a cone measured to the degree, rays that a
// wall stops, sounds judged by their volume setting, and a list of what was
// seen that empties half a real second after its first entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/debug_lines.h"
#include "game/ai/radar_world.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "support/case_names.h"

namespace aitest {
namespace {

// Compares object addresses, not names, so two objects with the same name are kept apart.
bool Holds(const Brindo::Zelmar::Enemy::EnemyRadar& radar, const GameObject& object) {
  for (const Handle<GameObject>& seen : radar.seenObjects) {
    if (seen.get() == &object) return true;
  }
  return false;
}

// The player 5 m away, `degrees` off the sight direction to the right.
Vector3 OffSight(float degrees) {
  // The offset keeps the eye's height, so the angle lies wholly in the horizontal plane. For 44
  // degrees it is about (3.47, 0, 3.60).
  const float a = degrees * Math::Deg2Rad;
  return kEye + Vector3{5.0f * std::sin(a), 0.0f, 5.0f * std::cos(a)};
}

// `player` is a world position, and `seen` is the answer expected both from the detection flag and
// from the seen list.
struct ConeCase {
  std::string name;
  float viewAngle;
  Vector3 player;
  bool seen;
};

// RadarWorld is already a test fixture, so the parameter comes through WithParamInterface.
// TestWithParam would bring in a second Test base.
class ConeEdge : public RadarWorld, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(ConeEdge, DecidesWhetherThePlayerIsSeen) {
  // The player has to exist before Soldier(), which copies the pointer into AIData. The view angle
  // is set after the wake-up, so a case with another angle passes only if the radar reads it while
  // running.
  Player(GetParam().player);
  Soldier();
  data->viewAngle = GetParam().viewAngle;
  Frames(1);
  EXPECT_EQ(ai->playerDetected, GetParam().seen);
  EXPECT_EQ(Holds(*radar, *player), GetParam().seen);
}

// The edge itself is outside: 45 degrees is not less than half of 90. At 46 degrees the 0.3 m ball
// still reaches about 3.4 degrees to either side and so overlaps the cone, yet it must stay
// unseen, so touching the edge is not enough. The upward case shows a true cone and not a flat
// wedge. At 12.5 m the ball's nearest point is 12.2 m away, past the 12 m sight distance.
INSTANTIATE_TEST_SUITE_P(
    Angles, ConeEdge,
    ::testing::Values(ConeCase{"StraightAhead", 90.0f, OffSight(0.0f), true},
                      ConeCase{"FortyFourDegreesOff", 90.0f, OffSight(44.0f), true},
                      // Exactly half the view angle: (3, 0, 3) from the eye.
                      ConeCase{"ExactlyFortyFiveDegreesOff", 90.0f, kEye + Vector3{3.0f, 0.0f, 3.0f},
                               false},
                      ConeCase{"FortySixDegreesOff", 90.0f, OffSight(46.0f), false},
                      ConeCase{"FortySixDegreesUp", 90.0f,
                               kEye + Vector3{0.0f, 5.0f * std::sin(0.8028515f), 5.0f * std::cos(0.8028515f)},
                               false},
                      ConeCase{"BeyondTheSightDistance", 90.0f, kEye + Vector3{0.0f, 0.0f, 12.5f}, false},
                      ConeCase{"AWiderConeReadEachFrame", 120.0f, OffSight(55.0f), true}),
    testing_support::ByName());

using Sight = RadarWorld;

TEST_F(Sight, AWallInTheConeIsRecordedInsteadOfThePlayer) {
  Player(kEye + Vector3{0.0f, 0.0f, 6.0f});
  Soldier();
  // The wall's near face is 2.9 m from the eye, across the line to the player at 6 m, so the ray
  // toward the player ends on the wall and records that instead.
  GameObject& wall = Wall(kEye + Vector3{0.0f, 0.0f, 3.0f}, {4.0f, 3.0f, 0.2f});
  Frames(1);
  EXPECT_FALSE(ai->playerDetected);
  EXPECT_TRUE(Holds(*radar, wall));
  EXPECT_FALSE(Holds(*radar, *player));
}

// One ray per collider in the cone, even for colliders of one object: the
// player's ball, its box and the look-at marker inside them, and the crate's three.
TEST_F(Sight, EachColliderInTheConeAddsWhatItsRayStrikes) {
  Player(kEye + Vector3{0.0f, 0.0f, 5.0f}).AddComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
  Soldier();
  // The crate stands about 27 degrees off the sight direction, well inside the 45-degree edge, so
  // the cone test does not decide this count.
  GameObject& crate = Wall(kEye + Vector3{2.0f, 0.0f, 4.0f}, {0.5f, 0.5f, 0.5f});
  crate.AddComponent<BoxCollider>().setCenter({0.0f, 1.0f, 0.0f});
  crate.AddComponent<SphereCollider>().setRadius(0.2f);
  Frames(1);
  const auto count = [&](const GameObject& object) {
    return std::count_if(radar->seenObjects.begin(), radar->seenObjects.end(),
                         [&](const Handle<GameObject>& seen) { return seen.get() == &object; });
  };
  EXPECT_EQ(count(*player), 3);
  EXPECT_EQ(count(crate), 3);
  // Three and three make up the whole list, so the soldier's own colliders added nothing.
  EXPECT_EQ(radar->seenObjects.size(), 6u);
}

TEST_F(Sight, TheSoldierNeverSeesItsOwnBodyRifleOrSightCube) {
  Player(kEye + Vector3{0.0f, 0.0f, 5.0f});
  // The rifle box reaches from 0.35 m to 0.85 m ahead of the eye at eye height, and the capsule
  // surrounds the eye. A ray that did not pass over the soldier's own colliders would stop there
  // and never reach the player.
  Soldier();
  Frames(3);
  EXPECT_TRUE(ai->playerDetected) << "its rifle is in the line of sight";
  EXPECT_FALSE(SeenOwnEnemy());
}

TEST_F(Sight, ReactivatingClearsTheDetectionEvenInPlainViewAndTheNextCheckSetsItAgain) {
  Player(kEye + Vector3{0.0f, 0.0f, 5.0f});
  Soldier();
  Frames(1);
  ASSERT_TRUE(ai->playerDetected);
  radar->gameObject().SetActive(false);
  radar->gameObject().SetActive(true);
  // No frame has run since the radar was switched back on, so the switching alone must have reset
  // the flag, the list and the clearing state.
  EXPECT_FALSE(ai->playerDetected);
  EXPECT_TRUE(radar->seenObjects.empty());
  EXPECT_FALSE(radar->isClearing);
  Frames(1);
  EXPECT_TRUE(ai->playerDetected);
}

TEST_F(Sight, WhileInactiveNothingIsSeen) {
  Player(kEye + Vector3{0.0f, 0.0f, 5.0f});
  Soldier();
  radar->gameObject().SetActive(false);
  Frames(3);
  EXPECT_FALSE(ai->playerDetected);
}

TEST_F(Sight, TheSeenListEmptiesHalfARealSecondAfterItsFirstEntryEvenInSlowMotion) {
  // At a tenth of normal speed the half second would take about 300 frames if it were measured in
  // game time, so the frame counts below tell the two clocks apart.
  Time::setTimeScale(0.1f);
  Player(kEye + Vector3{0.0f, 0.0f, 5.0f});
  Soldier();
  Frames(1);
  ASSERT_TRUE(Holds(*radar, *player));
  EXPECT_TRUE(radar->isClearing);
  Frames(20);  // still seen: entries pile up in the same cycle
  // Two a frame: the rays at the ball and at the look-at marker inside it
  // both strike the ball.
  EXPECT_EQ(radar->seenObjects.size(), 42u);
  // Five metres behind is still within sight distance but outside the cone, so no new entry can
  // hide the emptying of the list.
  player->transform().setPosition(kEye + Vector3{0.0f, 0.0f, -5.0f});
  Frames(8);  // 29 frames: 0.483 s
  EXPECT_FALSE(radar->seenObjects.empty());
  Frames(2);  // 31 frames: past 0.5 s of real time, but only 0.05 s of game time
  EXPECT_TRUE(radar->seenObjects.empty());
  EXPECT_FALSE(radar->isClearing);
  EXPECT_TRUE(ai->playerDetected) << "the radar never clears the detection itself";
  Time::setTimeScale(1.0f);
}

// The debug lines of one frame in that colour.
std::vector<engine::DebugLine> LinesIn(Color colour) {
  // Matches the colour exactly and returns copies, so the result outlives the next clearing of the
  // debug lines. The rays and the overlap sphere are white and the cone's lines are not, which
  // lets tests separate them.
  std::vector<engine::DebugLine> lines;
  for (const engine::DebugLine& line : engine::DebugLines()) {
    if (line.color == colour) lines.push_back(line);
  }
  return lines;
}

class DebugDrawing : public RadarWorld {
 protected:
  DebugDrawing() { engine::SetDebugDrawing(true); }
  // Runs a frame and keeps only its lines.
  void Frame() {
    engine::ClearDebugLines();
    Frames(1);
  }
};

TEST_F(DebugDrawing, ShowsTheConesEdgesAndSightCircleAndRaysOnlyWhenAsked) {
  Player(kEye + Vector3{0.0f, 0.0f, 5.0f});
  Soldier();
  Frame();
  EXPECT_TRUE(LinesIn(Color::white()).empty()) << "no rays unless drawRays";
  const std::vector<engine::DebugLine> cone = engine::DebugLines();
  // The checks below rely on the order of drawing: indices 0 to 3 are the edges and 4 to 35 the
  // segments of the circle.
  ASSERT_EQ(cone.size(), 4u + 32u) << "four edges and a circle";
  for (int edge = 0; edge < 4; ++edge) {
    const Vector3 along = cone[edge].end - cone[edge].start;
    EXPECT_NEAR(Vector3::Distance(cone[edge].start, kEye), 0.0f, 1e-5f);
    EXPECT_NEAR(along.magnitude(), 12.0f, 1e-3f);
    // Each edge leans 45 degrees from the sight direction, half of the 90-degree view angle.
    EXPECT_NEAR(Vector3::Angle(along, Vector3::forward()), 45.0f, 1e-3f);
  }
  for (std::size_t i = 4; i < cone.size(); ++i) {
    EXPECT_NEAR(Vector3::Distance(cone[i].start, kEye), 12.0f, 1e-3f);
    EXPECT_NEAR(cone[i].start.y, kEye.y, 1e-4f) << "in the plane the soldier looks along";
  }

  // Soldier() switched the rays off. Turning them on after the wake-up takes effect in the next
  // frame.
  data->drawRays = true;
  Frame();
  const std::vector<engine::DebugLine> rays = LinesIn(Color::white());
  ASSERT_EQ(rays.size(), 2u) << "toward the ball and the look-at marker at its centre";
  for (const engine::DebugLine& ray : rays) {
    EXPECT_NEAR(Vector3::Distance(ray.start, kEye), 0.0f, 1e-5f);
    // The ball is only 5 m away, yet the drawn ray runs the full 12 m and does not stop at what it
    // strikes.
    EXPECT_NEAR(Vector3::Distance(ray.end, kEye + Vector3{0.0f, 0.0f, 12.0f}), 0.0f, 1e-4f)
        << "sight distance long";
  }
}

TEST_F(DebugDrawing, TheOverlapSphereIsThreeCirclesOfTheSightDistance) {
  Player(kEye + Vector3{0.0f, 0.0f, 5.0f});
  Soldier();
  data->drawOverlapSphere = true;
  Frame();
  const std::vector<engine::DebugLine> sphere = LinesIn(Color::white());
  // Each circle has 32 segments, 96 lines in all. Rays would be white too, but Soldier() left them
  // off, so they cannot add to the count.
  ASSERT_EQ(sphere.size(), 3u * 32u);
  for (const engine::DebugLine& line : sphere) {
    EXPECT_NEAR(Vector3::Distance(line.start, kEye), 12.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(line.end, kEye), 12.0f, 1e-3f);
  }
}

TEST_F(DebugDrawing, AnInactiveRadarDrawsNothing) {
  Player(kEye + Vector3{0.0f, 0.0f, 5.0f});
  Soldier();
  radar->gameObject().SetActive(false);
  Frame();
  EXPECT_TRUE(engine::DebugLines().empty());
}

struct HearingCase {
  std::string name;
  float volume;
  bool playing;
  bool colliderAfterPlayer;
  bool heard;
};

class Hearing : public RadarWorld, public ::testing::WithParamInterface<HearingCase> {};

// Behind the soldier, so it is heard and not seen.
TEST_P(Hearing, JudgesThePlayersSoundByItsVolumeSetting) {
  // The soldier is built first here, so it wakes without a player, and the two pointers are filled
  // in by hand below.
  Soldier();
  Player(kEye + Vector3{0.0f, 0.0f, -8.0f});
  data->player = player;
  radar->targetObject = player;
  // The wall is about 8.5 m away, also behind the soldier and within sight distance, and is made
  // after the player so that its collider comes later in the radar's pass.
  if (GetParam().colliderAfterPlayer) Wall(kEye + Vector3{6.0f, 0.0f, -6.0f}, Vector3::one());
  Sound(GetParam().volume, GetParam().playing);
  // The flag starts at the opposite of the expected answer, so the test passes only if the radar
  // really writes it.
  ai->isSeeking = !GetParam().heard;
  Frames(1);
  EXPECT_EQ(ai->isSeeking, GetParam().heard);
  EXPECT_FALSE(ai->playerDetected);
}

// The threshold is exclusive: 0.35 is unheard and 0.36 is heard. In the last case the sound is
// loud enough, but the wall's collider, judged after the player's, sets the flag back to false.
INSTANTIATE_TEST_SUITE_P(
    Sounds, Hearing,
    ::testing::Values(HearingCase{"AtTheThresholdUnheard", 0.35f, true, false, false},
                      HearingCase{"JustAboveHeard", 0.36f, true, false, true},
                      HearingCase{"LoudButStoppedUnheard", 1.0f, false, false, false},
                      HearingCase{"ALaterColliderHasTheLastWord", 0.36f, true, true, false}),
    testing_support::ByName());

TEST_F(Sight, WithHearingOffTheSeekingFlagIsNeverWritten) {
  Soldier();
  Player(kEye + Vector3{0.0f, 0.0f, -8.0f});
  radar->targetObject = player;
  data->canHear = false;
  Sound(1.0f, true);
  // The flag is tried both ways: a loud sound must not raise it, and later silence must not lower
  // it.
  Frames(2);
  EXPECT_FALSE(ai->isSeeking) << "a loud sound is not heard";
  ai->isSeeking = true;
  Sound(0.0f, false);
  Frames(2);
  EXPECT_TRUE(ai->isSeeking) << "nor is the flag cleared";
}

}  // namespace
}  // namespace aitest
