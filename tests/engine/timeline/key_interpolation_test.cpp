// Sampling keys: held before the first and after the last, straight lines or
// Catmull-Rom Hermite segments between.
#include <gtest/gtest.h>

#include "engine/timeline/key_channels.h"
#include "support/case_names.h"

namespace {

using engine::Interpolation;
using engine::SampleKeys;
using engine::VectorKey;

// x: 0 → 10 → 10 → 0 over unevenly spaced keys; y a straight line, z constant.
const std::vector<VectorKey> kKeys{{1.0, {0, 0, 5}}, {2.0, {10, 4, 5}}, {4.0, {10, 12, 5}}, {5.0, {0, 16, 5}}};

struct SampleCase {
  const char* name;
  Interpolation interpolation;
  double t;
  Vector3 expected;
};

class KeySample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(KeySample, ReadsTheCurveAtTheTime) {
  const SampleCase& c = GetParam();
  const Vector3 v = SampleKeys(kKeys, c.interpolation, c.t);
  EXPECT_NEAR(v.x, c.expected.x, 1e-4);
  EXPECT_NEAR(v.y, c.expected.y, 1e-4);
  EXPECT_NEAR(v.z, c.expected.z, 1e-4);
}

// Smooth, first segment (1 s to 2 s): slopes 10/s at the first key (one-sided)
// and (10 − 0)/(4 − 1) = 10/3 per second at the second; at s = 0.5 the
// Hermite value is 0.5·0 + 0.125·10 + 0.5·10 − 0.125·(10/3) = 5.8333.
// y rises by 4 a second throughout, so smooth keeps it on its line.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeySample,
    ::testing::Values(SampleCase{"LinearBeforeTheFirstKeyHoldsIt", Interpolation::Linear, 0.0, {0, 0, 5}},
                      SampleCase{"LinearAfterTheLastKeyHoldsIt", Interpolation::Linear, 9.0, {0, 16, 5}},
                      SampleCase{"LinearOnAKey", Interpolation::Linear, 2.0, {10, 4, 5}},
                      SampleCase{"LinearBetweenKeys", Interpolation::Linear, 4.5, {5, 14, 5}},
                      SampleCase{"SmoothBeforeTheFirstKeyHoldsIt", Interpolation::Smooth, -1.0, {0, 0, 5}},
                      SampleCase{"SmoothAfterTheLastKeyHoldsIt", Interpolation::Smooth, 5.5, {0, 16, 5}},
                      SampleCase{"SmoothPassesThroughAKey", Interpolation::Smooth, 4.0, {10, 12, 5}},
                      SampleCase{"SmoothCurvesBetweenKeys", Interpolation::Smooth, 1.5, {5.833333f, 2, 5}},
                      // Between a rise and a fall the keys' slopes are ±10/3 per second: the
                      // curve bulges over the plateau by 2·0.125·2·10/3 at its middle.
                      SampleCase{"SmoothBulgesOverAPlateau", Interpolation::Smooth, 3.0, {11.666667f, 8, 5}}),
    testing_support::ByName());

TEST(KeySampleOneKey, HoldsItsValueEverywhere) {
  const std::vector<VectorKey> one{{2.0, {1, 2, 3}}};
  for (double t : {0.0, 2.0, 10.0}) {
    const Vector3 v = SampleKeys(one, Interpolation::Smooth, t);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 3.0f);
  }
}

}  // namespace
