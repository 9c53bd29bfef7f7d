/*
 * Converts a rotation between a quaternion and the images of the unit axes. A round trip may
 * return the quaternion negated, which is the same rotation.
 */
#include "engine/math/rotation_axes.h"

namespace engine {

// Expects a unit quaternion, as nothing here divides by its length. A 90 degree turn about Y, (0,
// 0.707, 0, 0.707), sends x to (0, 0, -1) and z to (1, 0, 0).
RotationAxes AxesOf(Quaternion q) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {{1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy)},
          {2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx)},
          {2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy)}};
}

Quaternion RotationFromAxes(const RotationAxes& axes) {
  // Matrix entries by row and column; the columns are the axes.
  const float m00 = axes.x.x, m10 = axes.x.y, m20 = axes.x.z;
  const float m01 = axes.y.x, m11 = axes.y.y, m21 = axes.y.z;
  const float m02 = axes.z.x, m12 = axes.z.y, m22 = axes.z.z;
  const float trace = m00 + m11 + m22;
  // Divide by the largest of the four candidates for precision.
  Quaternion q;
  // In each branch s is four times the component set to 0.25f * s. A half turn about X has trace
  // -1 and m00 = 1, so the next branch gets s = 4 and x = 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

}  // namespace engine
