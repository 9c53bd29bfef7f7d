// The sight cone decided from a cosine away from its edge: every answer must
// be the measured angle's, at the 44/45/46-degree edge, for offsets near zero
// or very long, without a sight direction, and for angles where the cosine
// is not trusted (near a null or a straight angle, and beyond).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "enemies/ai/EnemyRadarCone.h"
#include "support/case_names.h"

namespace aitest {
namespace {

using Brindo::Zelmar::Enemy::EnemyRadarCone;
using Brindo::Zelmar::Enemy::SightAngle;

// The rule itself: the measured angle of the normalised offset.
bool Measured(Vector3 forward, float viewAngle, Vector3 offset) {
  return SightAngle(offset.normalized(), forward) < viewAngle * 0.5f;
}

// `length` metres along a direction `degrees` off +Z towards +X.
Vector3 Off(float degrees, float length = 5.0f) {
  const float a = degrees * Math::Deg2Rad;
  return {length * std::sin(a), 0.0f, length * std::cos(a)};
}

struct ConeCase {
  std::string name;
  float viewAngle;
  Vector3 forward;
  Vector3 offset;
  bool inside;
};

class RadarCone : public ::testing::TestWithParam<ConeCase> {};

TEST_P(RadarCone, HoldsWhatTheMeasuredAngleHolds) {
  const ConeCase& c = GetParam();
  EXPECT_EQ(EnemyRadarCone(c.forward, c.viewAngle).HoldsDirectionOf(c.offset), c.inside);
  EXPECT_EQ(Measured(c.forward, c.viewAngle, c.offset), c.inside) << "the case itself";
}

const Vector3 kAhead = Vector3::forward();

INSTANTIATE_TEST_SUITE_P(
    Cases, RadarCone,
    ::testing::Values(ConeCase{"StraightAhead", 90.0f, kAhead, Off(0.0f), true},
                      ConeCase{"FortyFourDegreesOff", 90.0f, kAhead, Off(44.0f), true},
                      ConeCase{"ExactlyFortyFiveDegreesOff", 90.0f, kAhead, {3.0f, 0.0f, 3.0f}, false},
                      ConeCase{"ExactlyFortyFiveDegreesUp", 90.0f, kAhead, {0.0f, 3.0f, 3.0f}, false},
                      ConeCase{"FortySixDegreesOff", 90.0f, kAhead, Off(46.0f), false},
                      ConeCase{"Behind", 90.0f, kAhead, Off(180.0f), false},
                      ConeCase{"ALongSightDirection", 90.0f, kAhead * 3.0f, Off(44.0f), true},
                      ConeCase{"ALongSightDirectionPastTheEdge", 90.0f, kAhead * 3.0f, Off(46.0f), false},
                      ConeCase{"AMillimetreAway", 90.0f, kAhead, Off(44.0f, 1e-3f), true},
                      // Too short to normalise: no direction, so no angle.
                      ConeCase{"AThousandthOfAMillimetreAwayPastTheEdge", 90.0f, kAhead, Off(46.0f, 1e-6f), true},
                      ConeCase{"AtTheSameSpot", 90.0f, kAhead, Vector3::zero(), true},
                      ConeCase{"AtTheSameSpotWithANullCone", 0.0f, kAhead, Vector3::zero(), false},
                      ConeCase{"FarAway", 90.0f, kAhead, Off(44.0f, 1e7f), true},
                      ConeCase{"WithoutASightDirection", 90.0f, Vector3::zero(), Off(120.0f), true},
                      ConeCase{"WithoutASightDirectionOrACone", 0.0f, Vector3::zero(), Off(0.0f), false},
                      ConeCase{"AWideCone", 120.0f, kAhead, Off(59.0f), true},
                      ConeCase{"PastAWideConesEdge", 120.0f, kAhead, Off(61.0f), false},
                      ConeCase{"AFullTurnHoldsTheSide", 360.0f, kAhead, Off(179.0f), true},
                      ConeCase{"MoreThanAFullTurnHoldsBehind", 400.0f, kAhead, Off(180.0f), true},
                      ConeCase{"ANegativeConeHoldsNothing", -10.0f, kAhead, Off(0.0f), false}),
    testing_support::ByName());

// Offsets within a hundredth of a degree of the edge, and anywhere, for cones
// where the cosine decides and where it is not trusted.
TEST(RadarConeSweep, AgreesWithTheMeasuredAngleRoundTheEdge) {
  std::mt19937 random(12);
  std::uniform_real_distribution<float> hair(-0.01f, 0.01f), near(-0.5f, 0.5f), turn(0.0f, 6.2831853f),
      metres(0.01f, 40.0f), any(-1.0f, 1.0f);
  const Vector3 forwards[] = {kAhead, Vector3{0.3f, -0.2f, 0.9f}.normalized(), Vector3{-1.0f, 0.5f, 0.0f}};
  for (float viewAngle : {0.5f, 1.0f, 2.0f, 2.5f, 30.0f, 89.5f, 90.0f, 91.0f, 120.0f, 170.0f, 357.0f, 358.0f,
                          359.0f, 360.0f}) {
    for (const Vector3& forward : forwards) {
      const EnemyRadarCone cone(forward, viewAngle);
      // A frame round the sight direction, to turn offsets about it.
      const Vector3 axis = forward.normalized();
      const Vector3 side = Vector3::Cross(axis, std::abs(axis.y) < 0.9f ? Vector3::up() : Vector3::right()).normalized();
      const Vector3 other = Vector3::Cross(axis, side);
      for (int i = 0; i < 3000; ++i) {
        const float off = viewAngle * 0.5f + (i % 3 == 0 ? hair(random) : near(random));
        const float a = off * Math::Deg2Rad, spin = turn(random);
        Vector3 offset = (axis * std::cos(a) + (side * std::cos(spin) + other * std::sin(spin)) * std::sin(a)) *
                         metres(random);
        if (i % 5 == 0) offset = Vector3{any(random), any(random), any(random)} * metres(random);
        ASSERT_EQ(cone.HoldsDirectionOf(offset), Measured(forward, viewAngle, offset))
            << "view angle " << viewAngle << ", offset " << i << " (" << offset.x << ", " << offset.y << ", "
            << offset.z << ")";
      }
    }
  }
}

}  // namespace
}  // namespace aitest
