/*
 * GoogleTest finds PrintTo by argument-dependent lookup when a comparison fails, so these
 * overloads belong in the namespace of the types they print, here the global one. Being inline
 * lets several test sources include them.
 */
#pragma once
// Readable failure messages for the maths value types.
#include <ostream>

#include "platform/math.h"

inline void PrintTo(Vector2 v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(Vector3 v, std::ostream* out) {
  *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(Vector4 v, std::ostream* out) {
  *out << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(Quaternion q, std::ostream* out) {
  *out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(Color c, std::ostream* out) {
  *out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
