// Rotations: construction from angles and directions, reading angles back, blending.
#include "engine/math/rotation_axes.h"
#include "platform/math.h"

namespace {

// Within about 0.057 degrees of straight up or down the yaw and roll no longer part
// reliably; there the roll reads 0 and the yaw takes the whole turn about Y.
constexpr float kGimbalCosPitch = 1e-3f;

// Angles read back are wrapped into [-kWrapSlack, 360 - kWrapSlack).
constexpr float kWrapSlack = 0.0057296f;

// asin and atan2 give [-180, 180], so only the lower end ever needs a turn added.
float WrapDegrees(float degrees) { return degrees < -kWrapSlack ? degrees + 360.0f : degrees; }

Quaternion Blend(Quaternion a, float weightA, Quaternion b, float weightB) {
  return Quaternion{a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB,
                    a.z * weightA + b.z * weightB, a.w * weightA + b.w * weightB}
      .normalized();
}

Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

}  // namespace

Vector3 operator*(Quaternion q, Vector3 v) {
  const engine::RotationAxes axes = engine::AxesOf(q);
  return axes.x * v.x + axes.y * v.y + axes.z * v.z;
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  const float halfX = x * Math::Deg2Rad * 0.5f;
  const float halfY = y * Math::Deg2Rad * 0.5f;
  const float halfZ = z * Math::Deg2Rad * 0.5f;
  const float cx = std::cos(halfX), sx = std::sin(halfX);
  const float cy = std::cos(halfY), sy = std::sin(halfY);
  const float cz = std::cos(halfZ), sz = std::sin(halfZ);
  // Y(y) * X(x) * Z(z) multiplied out: roll first, then pitch, then yaw, about world axes.
  return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
          cy * cx * sz - sy * sx * cz, cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::eulerAngles() const {
  // The rotated forward axis: positive pitch lowers it.
  const Vector3 forward{2.0f * (x * z + w * y), 2.0f * (y * z - w * x),
                        1.0f - 2.0f * (x * x + y * y)};
  const float sinPitch = -forward.y;
  // asin(sinPitch), in a form that keeps its precision near the vertical.
  const float cosPitch = std::hypot(forward.x, forward.z);
  const float pitch = std::atan2(sinPitch, cosPitch);
  float yaw = 0.0f;
  float roll = 0.0f;
  if (cosPitch < kGimbalCosPitch) {
    yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
  } else {
    yaw = std::atan2(forward.x, forward.z);
    roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  return {WrapDegrees(pitch * Math::Rad2Deg), WrapDegrees(yaw * Math::Rad2Deg),
          WrapDegrees(roll * Math::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 unit = axis.normalized();
  if (unit.sqrMagnitude() == 0.0f) return identity();
  const float half = degrees * Math::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 z = forward.normalized();
  if (z.sqrMagnitude() == 0.0f) return identity();
  const Vector3 x = Vector3::Cross(up.normalized(), z).normalized();
  if (x.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward(), z);
  return engine::RotationFromAxes({x, Vector3::Cross(z, x), z});
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  const float cosine = Vector3::Dot(a, b);
  // For nearly parallel vectors the cross product is mostly rounding, which may lean
  // toward a: keep only its part perpendicular to a.
  const Vector3 perpendicular = Vector3::ProjectOnPlane(Vector3::Cross(a, b), a);
  const float sine = perpendicular.magnitude();
  if (sine < 1e-7f) {
    if (cosine > 0.0f) return identity();
    // Turning a horizontal direction round about world up keeps it upright.
    Vector3 axis = Vector3::ProjectOnPlane(Vector3::up(), a).normalized();
    if (axis.sqrMagnitude() == 0.0f) axis = Vector3::right();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  // atan2 stays precise near 0 and 180 degrees, where acos of the cosine would not.
  const float half = 0.5f * std::atan2(sine, cosine);
  const Vector3 axis = perpendicular * (std::sin(half) / sine);
  return {axis.x, axis.y, axis.z, std::cos(half)};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // atan2 of the relative rotation keeps small angles precise where acos would not.
  const Quaternion r = Inverse(a) * b;
  const float sinHalf = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  return 2.0f * std::atan2(sinHalf, std::fabs(r.w)) * Math::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Math::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float cosine = Dot(a, b);
  if (cosine < 0.0f) {
    b = Negated(b);
    cosine = -cosine;
  }
  // Nearly the same rotation: sin(theta) is too small to divide by.
  if (cosine > 0.9995f) return Blend(a, 1.0f - t, b, t);
  const float theta = std::acos(cosine);
  const float sinTheta = std::sin(theta);
  return Blend(a, std::sin((1.0f - t) * theta) / sinTheta, b, std::sin(t * theta) / sinTheta);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Math::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = Negated(b);
  return Blend(a, 1.0f - t, b, t);
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Math::Min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  if (length <= kNormalizeMinLength) return identity();
  return {x / length, y / length, z / length, w / length};
}
