/*
 * Keeps keys in time order and evaluates a cubic Hermite curve between neighbours. Every way of
 * setting keys goes through setKeys, which sorts them, and both the slopes and the search in
 * Evaluate rely on that order. Linear and setPoints then derive tangents from the keys; the other
 * routes keep the tangents the keys came with.
 */
#include <algorithm>

#include "platform/animation.h"
#include "platform/reflect.h"

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Keys at the same time have no finite slope, so they count as flat instead of dividing by zero.
float Slope(const Keyframe& from, const Keyframe& to) {
  const float span = to.time - from.time;
  return span > 0.0f ? (to.value - from.value) / span : 0.0f;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { setKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
  AnimationCurve curve({{timeStart, valueStart}, {timeEnd, valueEnd}});
  curve.UseSegmentSlopes();
  return curve;
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
  return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

void AnimationCurve::setKeys(std::vector<Keyframe> keys) {
  // A stable sort keeps keys of equal time in the order given, which decides the values on either
  // side of a jump.
  std::stable_sort(keys.begin(), keys.end(), EarlierKey);
  keys_ = std::move(keys);
}

std::vector<Vector2> AnimationCurve::points() const {
  std::vector<Vector2> points;
  points.reserve(keys_.size());
  for (const Keyframe& key : keys_) points.push_back({key.time, key.value});
  return points;
}

void AnimationCurve::setPoints(std::vector<Vector2> points) {
  std::vector<Keyframe> keys;
  keys.reserve(points.size());
  for (const Vector2& p : points) keys.push_back({p.x, p.y});
  // Sorting must come first, since the slopes are taken between neighbours.
  setKeys(std::move(keys));
  UseSegmentSlopes();
}

// An inner key gets a separate slope on each side, which makes the curve a chain of straight
// lines. Keys (0,0), (1,2), (3,2) give the middle key 2 coming in and 0 going out.
void AnimationCurve::UseSegmentSlopes() {
  const std::size_t n = keys_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Keyframe& key = keys_[i];
    if (i > 0) key.inTangent = Slope(keys_[i - 1], key);
    if (i + 1 < n) key.outTangent = Slope(key, keys_[i + 1]);
    // An end key continues its one segment's slope.
    if (i == 0) key.inTangent = key.outTangent;
    if (i + 1 == n) key.outTangent = key.inTangent;
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The two checks above leave a time strictly between the first and last keys, so there is a key
  // on both sides, and k0.time <= time < k1.time keeps the span above zero.
  const auto after = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time}, EarlierKey);
  const Keyframe& k1 = *after;
  const Keyframe& k0 = *(after - 1);
  const float span = k1.time - k0.time;
  const float s = (time - k0.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Tangents are in value per unit of time, so they are multiplied by the span to fit s, which
  // runs from 0 to 1. For keys (0,0) and (2,4) with slopes of 2, time 0.5 gives s = 0.25 and
  // 0.5625 + 0.625 - 0.1875 = 1, on the straight line.
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

REFLECT_TYPE(Keyframe) {
  type.Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("inTangent", &Keyframe::inTangent)
      .Field("outTangent", &Keyframe::outTangent);
}

REFLECT_TYPE(AnimationCurve) {
  type.Property("points", &AnimationCurve::points, &AnimationCurve::setPoints)
      .Property("keys", &AnimationCurve::keys, &AnimationCurve::setKeys);
}
