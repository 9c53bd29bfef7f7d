// The 4x4 matrix operations a transform hierarchy needs.
#include "engine/math/rotation_axes.h"
#include "platform/math.h"

// Scales first, then rotates, then moves. The entries are listed column by column: three scaled
// axes, then the position at m[12] to m[14].
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  const engine::RotationAxes axes = engine::AxesOf(rotation);
  const Vector3 x = axes.x * scale.x, y = axes.y * scale.y, z = axes.z * scale.z;
  return {{x.x, x.y, x.z, 0.0f, y.x, y.y, y.z, 0.0f, z.x, z.y, z.z, 0.0f,
           position.x, position.y, position.z, 1.0f}};
}

// Valid for affine matrices only: the bottom row is taken as 0 0 0 1 and never read.
Matrix4x4 Matrix4x4::inverse() const {
  const Matrix4x4& a = *this;
  // Inverse of the linear part by cofactors, then the translation moved back through it.
  const float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
  const float c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
  const float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
  const float determinant = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
  // A scale of zero on some axis flattens space and cannot be undone; the caller then gets a
  // default-constructed matrix, not an error.
  if (determinant == 0.0f || !std::isfinite(determinant)) return {};
  const float f = 1.0f / determinant;
  Matrix4x4 r;
  // The cofactors go in transposed, c01 landing in row 1, column 0.
  r(0, 0) = c00 * f;
  r(1, 0) = c01 * f;
  r(2, 0) = c02 * f;
  r(0, 1) = (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) * f;
  r(1, 1) = (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * f;
  r(2, 1) = (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) * f;
  r(0, 2) = (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * f;
  r(1, 2) = (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) * f;
  r(2, 2) = (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * f;
  // Needs the linear part of r complete. For a uniform scale of 2 and a translation of (4, 0, 0),
  // r scales by 0.5, t is (2, 0, 0) and the stored translation is (-2, 0, 0).
  const Vector3 t = r.MultiplyVector({a(0, 3), a(1, 3), a(2, 3)});
  r(0, 3) = -t.x;
  r(1, 3) = -t.y;
  r(2, 3) = -t.z;
  r(3, 3) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) r(column, row) = (*this)(row, column);
  }
  return r;
}

// Divides by w, as projection matrices need. With a bottom row of 0 0 0 1, w is 1 and
// MultiplyPoint3x4 gives the same result for less work.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const Vector3 affine = MultiplyPoint3x4(p);
  const Matrix4x4& a = *this;
  const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
  return affine / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return MultiplyVector(p) + Vector3{m[12], m[13], m[14]};
}

// For directions: translation is left out, but scale still applies, so a unit vector may not stay
// one.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// The product applies b first, then a, so a parent's matrix goes on the left of its child's.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
      r(row, column) = sum;
    }
  }
  return r;
}
