// The scalar helpers of Math that are more than one expression.
#include <climits>

#include "platform/math.h"

namespace {

// int(v) without undefined behaviour outside the int range.
int SaturatingInt(float whole) {
  if (std::isnan(whole)) return 0;
  if (whole <= static_cast<float>(INT_MIN)) return INT_MIN;
  // INT_MAX is not a float: 2^31 is the first float above it.
  if (whole >= 2147483648.0f) return INT_MAX;
  return static_cast<int>(whole);
}

}  // namespace

float Math::DeltaAngle(float current, float target) {
  const float delta = Repeat(target - current, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}

float Math::LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float Math::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Math::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (std::fabs(delta) <= maxDelta) return target;
  return current + Sign(delta) * maxDelta;
}

float Math::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                       float maxSpeed, float deltaTime) {
  // With no time step nothing moves; the formula would hand current back only up to
  // rounding.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float k = omega * deltaTime;
  const float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
  const float maxOffset = maxSpeed * smoothTime;
  const float offset = Clamp(current - target, -maxOffset, maxOffset);
  const float limitedTarget = current - offset;
  const float temp = (velocity + omega * offset) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = limitedTarget + (offset + temp) * decay;
  // The overshoot test looks at the real goal, not the speed-limited one.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = 0.0f;
  }
  return result;
}

float Math::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime,
                    maxSpeed, deltaTime);
}

bool Math::Approximately(float a, float b) {
  const float tolerance = Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  return std::fabs(b - a) < tolerance;
}

int Math::RoundToInt(float v) { return SaturatingInt(Round(v)); }
int Math::FloorToInt(float v) { return SaturatingInt(std::floor(v)); }
int Math::CeilToInt(float v) { return SaturatingInt(std::ceil(v)); }
