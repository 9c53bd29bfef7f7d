/*
 * Point queries on an axis-aligned box: Contains counts the faces as inside, and ClosestPoint
 * clamps each component separately.
 */
#include "platform/math.h"

bool Bounds::Contains(Vector3 point) const {
  const Vector3 lo = min(), hi = max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
         point.z >= lo.z && point.z <= hi.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
  return Vector3::Min(Vector3::Max(point, min()), max());
}
