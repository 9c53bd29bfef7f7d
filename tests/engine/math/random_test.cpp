/*
 * Checks the random source by seeding it and then drawing through the static Random functions. The
 * generator is shared state, so the fixture reseeds it before each test; the statistical checks
 * then see the same draws whatever ran earlier. Tests that depend on one particular draw reseed
 * immediately before it, because a draw in between would move the sequence on.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/math/random_seed.h"
#include "platform/random.h"

namespace {

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::SeedRandom(20240517); }

  // Interleaves the kinds of draw, 250 values in all, so a kind that used up a varying amount of
  // generator state would shift the values after it and break the comparison.
  static std::vector<float> MixedDraws() {
    std::vector<float> draws;
    for (int i = 0; i < 50; ++i) {
      draws.push_back(static_cast<float>(Random::Range(0, 1000)));
      draws.push_back(Random::Range(-3.0f, 3.0f));
      draws.push_back(Random::value());
      draws.push_back(Random::insideUnitSphere().z);
      draws.push_back(Random::rotation().w);
    }
    return draws;
  }
};

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
  engine::SeedRandom(7);
  const std::vector<float> first = MixedDraws();
  // Seed 8 comes between the two runs with 7, so the repeat has to come from reseeding and not
  // from leftover state.
  engine::SeedRandom(8);
  const std::vector<float> other = MixedDraws();
  engine::SeedRandom(7);
  EXPECT_EQ(MixedDraws(), first);
  EXPECT_NE(other, first);
}

TEST_F(RandomTest, IntegerRangeExcludesItsUpperEnd) {
  std::map<int, int> counts;
  for (int i = 0; i < 4000; ++i) ++counts[Random::Range(1, 5)];
  // Asserted first, since begin() and rbegin() must not be read on an empty map. Four distinct
  // integers with ends 1 and 4 can only be 1, 2, 3 and 4.
  ASSERT_EQ(counts.size(), 4u);
  EXPECT_EQ(counts.begin()->first, 1);
  EXPECT_EQ(counts.rbegin()->first, 4);
  // 4000 draws over four values average 1000 each with a standard deviation near 27, so 150 leaves
  // wide room.
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, 1000, 150) << value;
}

TEST_F(RandomTest, IntegerRangeEdgeCases) {
  EXPECT_EQ(Random::Range(3, 3), 3);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 1), 0);
  // Reversed: (max, min], running down from min.
  std::map<int, int> counts;
  for (int i = 0; i < 1000; ++i) ++counts[Random::Range(5, 1)];
  ASSERT_EQ(counts.size(), 4u);
  EXPECT_EQ(counts.begin()->first, 2);
  EXPECT_EQ(counts.rbegin()->first, 5);
  // The full int span neither overflows nor reaches INT_MAX.
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 100; ++i) {
    // The width of this span is 2^32 - 1, which does not fit in an int.
    const int v = Random::Range(INT_MIN, INT_MAX);
    EXPECT_NE(v, INT_MAX);
    sawNegative |= v < 0;
    sawPositive |= v > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

// Seeds found by search whose first draw takes the extreme 24 bits.
constexpr std::uint64_t kFirstValueIsOne = 3138459;
// Like the seed above, it holds for the first draw only, so the test seeds again before each call
// that relies on it.
constexpr std::uint64_t kFirstValueIsZero = 5322908;

TEST_F(RandomTest, FloatRangeReachesBothEndsExactly) {
  engine::SeedRandom(kFirstValueIsOne);
  EXPECT_EQ(Random::value(), 1.0f);
  engine::SeedRandom(kFirstValueIsOne);
  // Here min + (max - min) would round to 0, not 0.1.
  EXPECT_EQ(Random::Range(-1e8f, 0.1f), 0.1f);
  engine::SeedRandom(kFirstValueIsZero);
  EXPECT_EQ(Random::value(), 0.0f);
  engine::SeedRandom(kFirstValueIsZero);
  // The smaller end comes back here although it is passed second.
  EXPECT_EQ(Random::Range(0.1f, -1e8f), -1e8f);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST_F(RandomTest, FloatRangeAcceptsReversedEnds) {
  float sum = 0.0f;
  for (int i = 0; i < 4000; ++i) {
    const float v = Random::Range(0.85f, 0.25f);
    ASSERT_GE(v, 0.25f);
    ASSERT_LE(v, 0.85f);
    sum += v;
  }
  // The mean of an even spread is the midpoint, (0.25 + 0.85) / 2 = 0.55.
  EXPECT_NEAR(sum / 4000.0f, 0.55f, 0.01f);
}

TEST_F(RandomTest, ValueStaysInTheUnitInterval) {
  float sum = 0.0f;
  for (int i = 0; i < 10000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  EXPECT_NEAR(sum / 10000.0f, 0.5f, 0.01f);
}

TEST_F(RandomTest, InsideUnitSphereFillsTheBallEvenly) {
  const int draws = 20000;
  int innerHalf = 0;
  Vector3 sum;
  for (int i = 0; i < draws; ++i) {
    const Vector3 p = Random::insideUnitSphere();
    ASSERT_LE(p.sqrMagnitude(), 1.0f);
    innerHalf += p.magnitude() < 0.5f ? 1 : 0;
    sum += p;
  }
  // Uniform in volume: an eighth lies within half the radius.
  EXPECT_NEAR(static_cast<float>(innerHalf) / draws, 0.125f, 0.01f);
  // Offsets in opposite directions cancel, so a mean away from the centre would show a lopsided
  // ball.
  EXPECT_NEAR((sum / draws).magnitude(), 0.0f, 0.02f);
}

TEST_F(RandomTest, RotationIsUnitAndPointsEverywhere) {
  const int draws = 10000;
  Vector3 sum;
  for (int i = 0; i < draws; ++i) {
    const Quaternion q = Random::rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    // Turns one fixed direction by each rotation. Evenly spread results cancel out, leaving a mean
    // length near 1 / sqrt(10000) = 0.01.
    sum += q * Vector3::forward();
  }
  EXPECT_NEAR((sum / draws).magnitude(), 0.0f, 0.03f);
}

}  // namespace
