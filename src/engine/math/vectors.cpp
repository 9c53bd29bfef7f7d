// Vector2 and Vector3 operations that need a length or a branch.
#include "platform/math.h"

// Vectors too short to divide by reliably become exactly zero, which callers can test for.
Vector2 Vector2::normalized() const {
  const float length = magnitude();
  return length > kNormalizeMinLength ? *this / length : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Math::Clamp01(t); }

Vector3 Vector3::normalized() const {
  const float length = magnitude();
  return length > kNormalizeMinLength ? *this / length : zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  return LerpUnclamped(a, b, Math::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  const Vector3 toTarget = target - current;
  const float sqrDistance = toTarget.sqrMagnitude();
  // Returns target itself, free of rounding, and keeps a zero distance out of the division below.
  // The sign test is needed because squaring would hide a negative maxDelta, which moves away from
  // the target.
  if (sqrDistance == 0.0f || (maxDelta >= 0.0f && sqrDistance <= maxDelta * maxDelta)) {
    return target;
  }
  return current + toTarget * (maxDelta / std::sqrt(sqrDistance));
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  if (v.sqrMagnitude() <= maxLength * maxLength) return v;
  return v.normalized() * maxLength;
}

// onNormal need not have unit length: (3, 4, 0) on (2, 0, 0) gives 6 / 4 = 1.5 times the normal,
// (3, 0, 0).
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sqrLength = Dot(onNormal, onNormal);
  if (sqrLength < Math::Epsilon) return zero();
  return onNormal * (Dot(v, onNormal) / sqrLength);
}

// With a near-zero normal Project returns zero, so v comes back unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
  return v - Project(v, planeNormal);
}

// Unsigned, from 0 to 180 degrees; 0 when either vector is nearly zero.
float Vector3::Angle(Vector3 from, Vector3 to) {
  const float lengths = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos would return NaN.
  const float cosine = Math::Clamp(Dot(from, to) / lengths, -1.0f, 1.0f);
  return std::acos(cosine) * Math::Rad2Deg;
}

// Works per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (1, 2,
// 0).
Vector3 Vector3::Min(Vector3 a, Vector3 b) {
  return {Math::Min(a.x, b.x), Math::Min(a.y, b.y), Math::Min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
  return {Math::Max(a.x, b.x), Math::Max(a.y, b.y), Math::Max(a.z, b.z)};
}
