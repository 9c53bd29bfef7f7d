#pragma once
// Left-handed camera maths: camera space looks along +Z with +Y up; clip
// space is GL's (depth −1 at the near plane, 1 at the far plane, w = view z).
#include "platform/math.h"

namespace engine {

Matrix4x4 PerspectiveMatrix(float vertical_fov_degrees, float aspect, float near_plane, float far_plane);
// World to camera space for a camera at `eye` turned by `rotation` (no scale).
Matrix4x4 ViewMatrix(Vector3 eye, Quaternion rotation);

// The six planes of a view-projection, for keeping off-screen objects out.
class Frustum {
 public:
  explicit Frustum(const Matrix4x4& view_projection);
  bool Intersects(Vector3 centre, float radius) const;

 private:
  Vector4 planes_[6];
};

}  // namespace engine
