// Animation curves: values between keys, the ends, tangents, and the curve as
// a content field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/content_error.h"
#include "engine/core/content/field_io.h"
#include "platform/animation.h"

namespace animtest {
namespace {

using ::testing::HasSubstr;

TEST(AnimationCurve, EmptyReadsZeroAndOneKeyReadsItsValueEverywhere) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
  // A key is written as time, value, in tangent, out tangent. The slopes of 1 here must have no
  // effect, as there is no second key to lead to.
  const AnimationCurve one({{2.0f, 5.0f, 1.0f, 1.0f}});
  for (float t : {-1.0f, 2.0f, 7.0f}) EXPECT_EQ(one.Evaluate(t), 5.0f) << t;
}

TEST(AnimationCurve, LinearIsAStraightLineHeldAtBothEnds) {
  const AnimationCurve line = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
  // From 2 at time 1 to 6 at time 3 the slope is 2, so time 2 reads 4. Times outside the keys read
  // the nearest end and do not follow the slope on.
  EXPECT_FLOAT_EQ(line.Evaluate(2.0f), 4.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);
  EXPECT_EQ(line.Evaluate(0.0f), 2.0f);
  EXPECT_EQ(line.Evaluate(9.0f), 6.0f);
}

TEST(AnimationCurve, EaseInOutIsFlatAtBothKeys) {
  const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3s² − 2s³
  EXPECT_FLOAT_EQ(ease.Evaluate(0.75f), 0.84375f);
  // The ease gives about 0.0003 here, where a straight line would give 0.01.
  EXPECT_LT(ease.Evaluate(0.01f), 0.001f);
}

TEST(AnimationCurve, UsesTheOutTangentOfTheEarlierKeyAndTheInTangentOfTheLater) {
  // The tangents facing away from the segment must not matter.
  const AnimationCurve rise_then_fall({{0.0f, 0.0f, 99.0f, 1.0f}, {1.0f, 0.0f, -1.0f, 99.0f}});
  // Halfway through a one-second segment with equal end values, the curve is an eighth of the out
  // tangent less the in tangent: (1 - (-1)) / 8 = 0.25. In the next curve both are 1 and cancel to
  // 0.
  EXPECT_FLOAT_EQ(rise_then_fall.Evaluate(0.5f), 0.25f);
  const AnimationCurve s_shape({{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f, 0.0f}});
  EXPECT_FLOAT_EQ(s_shape.Evaluate(0.5f), 0.0f);
  EXPECT_GT(s_shape.Evaluate(0.25f), 0.0f);
  EXPECT_LT(s_shape.Evaluate(0.75f), 0.0f);
}

TEST(AnimationCurve, ASegmentSpanningTwoSecondsScalesItsTangents) {
  // Slope 1 per second over 2 s from 0 to 2 is the straight line.
  const AnimationCurve line({{0.0f, 0.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 1.0f, 1.0f}});
  // Tangents are per second, so they must be multiplied by the 2 s span. Without that this would
  // read about 0.41.
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 1.5f);
}

TEST(AnimationCurve, PointsAreJoinedByStraightSegments) {
  AnimationCurve curve;
  curve.setPoints({{3.0f, 2.0f}, {0.0f, 0.0f}, {1.0f, 2.0f}});  // any order
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 2.0f);
  ASSERT_EQ(curve.length(), 3);
  // The points are sorted to times 0, 1 and 3. The middle key arrives with the slope from (0, 0)
  // to (1, 2) and leaves with the slope to (3, 2), so its two tangents differ.
  EXPECT_FLOAT_EQ(curve.keys()[1].inTangent, 2.0f);
  EXPECT_FLOAT_EQ(curve.keys()[1].outTangent, 0.0f);
  EXPECT_EQ(curve.points()[0].x, 0.0f);
}

// A curve field read the way content reads it.
AnimationCurve FromContent(const char* json) {
  // A curve refers to no objects, so the lookup in the context can answer null. The last argument
  // of ReadValue is the field name that a fault's place begins with.
  AnimationCurve curve;
  const engine::ReadContext context{"templates/Shake.json",
                                    [](std::string_view) -> GameObject* { return nullptr; }};
  engine::ReadValue(nlohmann::json::parse(json), FieldTypeOf<AnimationCurve>::Get(), &curve,
                    context, "curve");
  return curve;
}

TEST(AnimationCurveContent, PointsOrKeyObjects) {
  EXPECT_FLOAT_EQ(FromContent(R"({"points": [[0, 0.2], [1, 0]]})").Evaluate(0.25f), 0.15f);
  // Key objects leave out tangents as flat: an ease, not a line.
  const AnimationCurve keys =
      FromContent(R"({"keys": [{"time": 0, "value": 0.2}, {"time": 1, "value": 0}]})");
  // A quarter of the way, the ease has covered 0.15625 of the fall from 0.2 to 0, which leaves
  // 0.84375 of it.
  EXPECT_FLOAT_EQ(keys.Evaluate(0.25f), 0.2f * 0.84375f);
  const AnimationCurve tangents = FromContent(
      R"({"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 0, "inTangent": -1}]})");
  EXPECT_FLOAT_EQ(tangents.Evaluate(0.5f), 0.25f);
}

TEST(AnimationCurveContent, AFaultNamesTheFileAndThePlace) {
  try {
    // The second point lacks its value, so the fault must carry index 1, counted from zero.
    FromContent(R"({"points": [[0, 0.2], [1]]})");
    FAIL() << "the faulty curve was read";
  } catch (const engine::ContentError& e) {
    EXPECT_THAT(e.what(), HasSubstr("templates/Shake.json: curve.points[1]"));
  }
}

}  // namespace
}  // namespace animtest
