/*
 * Builds the projection, view and culling planes that turn a camera into clip space. Frustum takes
 * its planes from the combined projection and view matrix, so they lie in world space and its
 * sphere test takes world positions.
 */
#include "engine/render/camera_math.h"

namespace engine {

Matrix4x4 PerspectiveMatrix(float vertical_fov_degrees, float aspect, float near_plane, float far_plane) {
  const float f = 1.0f / Math::Tan(vertical_fov_degrees * 0.5f * Math::Deg2Rad);
  const float depth = far_plane - near_plane;
  Matrix4x4 p;
  p(0, 0) = f / aspect;
  p(1, 1) = f;
  // With near 1 and far 3 this gives 2 and the next line −3: view z 1 becomes −1/1 = −1, view z 3
  // becomes 3/3 = 1.
  p(2, 2) = (far_plane + near_plane) / depth;
  p(2, 3) = -2.0f * far_plane * near_plane / depth;
  p(3, 2) = 1.0f;
  return p;
}

Matrix4x4 ViewMatrix(Vector3 eye, Quaternion rotation) {
  return Matrix4x4::TRS(eye, rotation, Vector3::one()).inverse();
}

Frustum::Frustum(const Matrix4x4& m) {
  // Gribb and Hartmann: each plane is the last row plus or minus another.
  auto row = [&](int r) { return Vector4{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
  const Vector4 w = row(3);
  for (int axis = 0; axis < 3; ++axis) {
    const Vector4 a = row(axis);
    planes_[axis * 2] = {w.x + a.x, w.y + a.y, w.z + a.z, w.w + a.w};
    planes_[axis * 2 + 1] = {w.x - a.x, w.y - a.y, w.z - a.z, w.w - a.w};
  }
  for (Vector4& p : planes_) {
    const float length = Vector3{p.x, p.y, p.z}.magnitude();
    // Unit normals make the plane sum a true distance, comparable with a radius.
    if (length > 0.0f) p = {p.x / length, p.y / length, p.z / length, p.w / length};
  }
}

bool Frustum::Intersects(Vector3 c, float radius) const {
  for (const Vector4& p : planes_) {
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
  }
  return true;
}

}  // namespace engine
