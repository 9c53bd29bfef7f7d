#pragma once
// A rotation as the images of the three unit axes (the columns of its matrix).
#include "platform/math.h"

namespace engine {

struct RotationAxes {
  Vector3 x;
  Vector3 y;
  Vector3 z;
};

RotationAxes AxesOf(Quaternion q);
// The axes must be orthonormal and left-handed (Cross(y, z) == x).
Quaternion RotationFromAxes(const RotationAxes& axes);

}  // namespace engine
