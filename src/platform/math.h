#pragma once
// Value types and scalar helpers of the game's world: left-handed, Y up, +Z forward,
// angles in degrees, all in 32-bit float. A positive angle about an axis turns clockwise
// seen from the axis tip, so +90 about Y turns +Z into +X.
#include <algorithm>
#include <cmath>
#include <limits>

struct Math {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  // The smallest positive float (a denormal), not the machine epsilon.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

  // Tests v < lo first, so a reversed range answers lo for anything below it.
  static constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
  }
  static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where v lies between a and b, clamped to 0..1; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
  }
  // t wrapped into [0, length]; the upper end is reachable through rounding only.
  static float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  static float PingPong(float t, float length) {
    return length - std::fabs(Repeat(t, length * 2.0f) - length);
  }
  // Shortest signed turn from current to target, in (-180, 180].
  static float DeltaAngle(float current, float target);
  static float LerpAngle(float a, float b, float t);
  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // Critically damped spring toward target; velocity carries over between calls.
  // Pass Infinity as maxSpeed for no limit. A zero deltaTime (paused clock) changes nothing.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                               float maxSpeed, float deltaTime);

  static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  // Equal within a millionth of the larger magnitude (with a denormal floor near zero).
  static bool Approximately(float a, float b);

  static float Round(float v) { return std::nearbyint(v); }  // ties to even
  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }
  // Out-of-range values saturate to the int limits; NaN gives 0.
  static int RoundToInt(float v);  // ties to even
  static int FloorToInt(float v);
  static int CeilToInt(float v);

  static float Abs(float v) { return std::fabs(v); }
  static constexpr int Abs(int v) { return v < 0 ? -v : v; }
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Pow(float v, float p) { return std::pow(v, p); }
  static float Exp(float v) { return std::exp(v); }
  static float Log(float v) { return std::log(v); }
  static float Sin(float radians) { return std::sin(radians); }
  static float Cos(float radians) { return std::cos(radians); }
  static float Tan(float radians) { return std::tan(radians); }
  static float Asin(float v) { return std::asin(v); }
  static float Acos(float v) { return std::acos(v); }
  static float Atan(float v) { return std::atan(v); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
};

// Vectors compare equal when the squared distance between them is below this.
inline constexpr float kVectorEqualSqrDistance = 1e-10f;
// Vectors no longer than this normalise to zero.
inline constexpr float kNormalizeMinLength = 1e-5f;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector2 normalized() const;

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);

  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
};

inline Vector2 operator+(Vector2 a, Vector2 b) { return a += b; }
inline Vector2 operator-(Vector2 a, Vector2 b) { return a -= b; }
inline Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
inline Vector2 operator*(Vector2 a, float s) { return a *= s; }
inline Vector2 operator*(float s, Vector2 a) { return a *= s; }
inline Vector2 operator/(Vector2 a, float s) { return a /= s; }
inline bool operator==(Vector2 a, Vector2 b) {
  return (a - b).sqrMagnitude() < kVectorEqualSqrDistance;
}

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  // 0, 1 and 2 name x, y and z; any other index is a caller's bug.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const;
  void Normalize() { *this = normalized(); }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // In left-handed axes: Cross(up, forward) == right.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b);
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  // Moves at most maxDelta along the straight line; never overshoots target.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Zero when onNormal is zero.
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
  static float Angle(Vector3 from, Vector3 to);
  static Vector3 Min(Vector3 a, Vector3 b);
  static Vector3 Max(Vector3 a, Vector3 b);

  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
};

inline Vector3 operator+(Vector3 a, Vector3 b) { return a += b; }
inline Vector3 operator-(Vector3 a, Vector3 b) { return a -= b; }
inline Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
inline Vector3 operator*(Vector3 a, float s) { return a *= s; }
inline Vector3 operator*(float s, Vector3 a) { return a *= s; }
inline Vector3 operator/(Vector3 a, float s) { return a /= s; }
inline bool operator==(Vector3 a, Vector3 b) {
  return (a - b).sqrMagnitude() < kVectorEqualSqrDistance;
}

// A matrix column or a homogeneous point.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;
};

inline bool operator==(Vector4 a, Vector4 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
  return dx * dx + dy * dy + dz * dz + dw * dw < kVectorEqualSqrDistance;
}

// A rotation as a unit quaternion.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Degrees, applied about the world axes in the order Z, X, Y.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Each angle in [-0.0057296, 359.9942704); pitch only in [0, 90] and [270, 360).
  // Straight up or down the roll reads 0 and the yaw takes all the turn about Y.
  Vector3 eulerAngles() const;

  // Identity for a zero axis.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Z toward forward, Y as close to up as it can be. A zero forward gives identity;
  // an up along forward gives the shortest turn from +Z.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  // Shortest turn from a to b; for opposite vectors a half turn about the axis
  // perpendicular to a that lies closest to world up.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Degrees of the smallest turn from a to b.
  static float Angle(Quaternion a, Quaternion b);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalised linear blend along the shorter way; cheaper than Slerp.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  // Turns at most maxDegrees toward to; never overshoots.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  // Identity when the length is too small to normalise.
  Quaternion normalized() const;
};

// a * b applies a, then b about the axes a produced (q * AngleAxis(t, n) turns about the
// object's own n; AngleAxis(t, n) * q about the world n).
inline Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
Vector3 operator*(Quaternion q, Vector3 v);
// The same rotation: q and -q are equal.
inline bool operator==(Quaternion a, Quaternion b) {
  return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // All four channels, t clamped to 0..1.
  static constexpr Color Lerp(Color from, Color to, float t) {
    t = Math::Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
  }
};

// Scales alpha too.
inline constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
inline constexpr Color operator*(float s, Color c) { return c * s; }
inline constexpr bool operator==(Color a, Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Column-major: m[column * 4 + row]. Enough for a transform hierarchy.
struct Matrix4x4 {
  float m[16] = {};

  static constexpr Matrix4x4 identity() {
    return {{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
             0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}};
  }
  // Scales, then rotates, then translates.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

  float& operator()(int row, int column) { return m[column * 4 + row]; }
  float operator()(int row, int column) const { return m[column * 4 + row]; }
  Vector4 GetColumn(int column) const {
    return {m[column * 4], m[column * 4 + 1], m[column * 4 + 2], m[column * 4 + 3]};
  }

  // Inverse of an affine matrix (bottom row 0, 0, 0, 1); all zeros when the
  // linear part is singular, as with a zero scale.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;

  // With the projective divide by the resulting w.
  Vector3 MultiplyPoint(Vector3 p) const;
  // Treats the matrix as affine: faster, no divide.
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Direction only: no translation.
  Vector3 MultiplyVector(Vector3 v) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

// Axis-aligned box.
struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  static Bounds FromMinMax(Vector3 min, Vector3 max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }

  // The faces count as inside.
  bool Contains(Vector3 point) const;
  void Encapsulate(Vector3 point) { *this = FromMinMax(Vector3::Min(min(), point),
                                                       Vector3::Max(max(), point)); }
  void Encapsulate(const Bounds& other) {
    *this = FromMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
  }
  // The point itself when inside.
  Vector3 ClosestPoint(Vector3 point) const;
};

// An axis-aligned rectangle: position of its minimum corner and its size.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(const Vector2& p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
  // Shares more than `slack` along both axes: edges that touch within it do not overlap.
  bool Overlaps(const Rect& o, float slack = 0.0f) const {
    return std::min(xMax(), o.xMax()) - std::max(x, o.x) > slack &&
           std::min(yMax(), o.yMax()) - std::max(y, o.y) > slack;
  }
  // `inner` lies inside, give or take `slack` on each side.
  bool Encloses(const Rect& inner, float slack = 0.0f) const {
    return inner.x >= x - slack && inner.y >= y - slack && inner.xMax() <= xMax() + slack &&
           inner.yMax() <= yMax() + slack;
  }
};

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length, or zero

  Ray() = default;
  Ray(Vector3 from, Vector3 towards) : origin(from), direction(towards.normalized()) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
