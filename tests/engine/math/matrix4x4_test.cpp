/*
 * Checks 4x4 transforms against results worked out by hand or by the quaternion and vector
 * operations. A shared table of poses, one of them mirrored, feeds both the comparison with the
 * quaternion and the inverse round trip. Matrices are compared element by element with a small
 * tolerance, and points and directions are compared as vectors. Products, transposes and the
 * perspective divide have tests of their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math_printers.h"
#include "platform/math.h"

namespace {

::testing::AssertionResult NearlyEqual(const Matrix4x4& a, const Matrix4x4& b) {
  // Stops at the first pair more than 1e-5 apart. The flat index is reported as row, then column:
  // index 7 reads (3, 1).
  for (int i = 0; i < 16; ++i) {
    if (std::fabs(a.m[i] - b.m[i]) > 1e-5f) {
      return ::testing::AssertionFailure()
             << "element (" << i % 4 << ", " << i / 4 << "): " << a.m[i] << " vs " << b.m[i];
    }
  }
  return ::testing::AssertionSuccess();
}

struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

const Pose kPoses[] = {
    {{0, 0, 0}, Quaternion::identity(), {1, 1, 1}},
    {{1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2}},
    {{-5, 0.5f, 8}, Quaternion::Euler(30, -70, 15), {1, 3, 0.5f}},
    {{0, -1, 0}, Quaternion::Euler(-80, 200, 90), {-1, 1, 1}},  // mirrored
};

TEST(Matrix4x4TRS, ScalesThenRotatesThenTranslates) {
  // Forward (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved to (3, 2, 3). A
  // direction skips the move and stays (2, 0, 0).
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  EXPECT_EQ(m.MultiplyPoint3x4(Vector3::forward()), (Vector3{3, 2, 3}));
  EXPECT_EQ(m.MultiplyPoint(Vector3::forward()), (Vector3{3, 2, 3}));
  EXPECT_EQ(m.MultiplyVector(Vector3::forward()), (Vector3{2, 0, 0}));
  EXPECT_EQ(m.GetColumn(3), (Vector4{1, 2, 3, 1}));
  EXPECT_EQ(m.GetColumn(2), (Vector4{2, 0, 0, 0}));
  EXPECT_TRUE(NearlyEqual(Matrix4x4::TRS({}, Quaternion::identity(), Vector3::one()),
                          Matrix4x4::identity()));
}

TEST(Matrix4x4TRS, AgreesWithTheQuaternionForEveryPose) {
  const Vector3 p{0.5f, -1, 2};
  for (const Pose& pose : kPoses) {
    const Matrix4x4 m = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
    // The expected point is built without a matrix, in the order scale, rotate, translate; another
    // order would differ for the poses with uneven scale.
    EXPECT_EQ(m.MultiplyPoint3x4(p), pose.position + pose.rotation * Vector3::Scale(pose.scale, p));
  }
}

TEST(Matrix4x4Inverse, RoundTripsEveryPose) {
  const Vector3 p{0.5f, -1, 2};
  for (const Pose& pose : kPoses) {
    const Matrix4x4 m = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
    const Matrix4x4 inverse = m.inverse();
    // Both orders are checked, and then a point and a direction make the round trip, since
    // translation affects the point alone.
    EXPECT_TRUE(NearlyEqual(inverse * m, Matrix4x4::identity()));
    EXPECT_TRUE(NearlyEqual(m * inverse, Matrix4x4::identity()));
    EXPECT_EQ(inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    EXPECT_EQ(inverse.MultiplyVector(m.MultiplyVector(p)), p);
  }
}

TEST(Matrix4x4Inverse, SingularGivesZeros) {
  // Scaling Y by 0 flattens space and makes the determinant zero, so no true inverse exists.
  const Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), {1, 0, 1});
  EXPECT_TRUE(NearlyEqual(flat.inverse(), Matrix4x4{}));
}

TEST(Matrix4x4Multiply, ComposesParentAfterChild) {
  const Matrix4x4 parent = Matrix4x4::TRS({0, 1, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  const Matrix4x4 child = Matrix4x4::TRS({0, 0, 1}, Quaternion::Euler(90, 0, 0), {1, 1, 1});
  const Vector3 p{1, 2, 3};
  EXPECT_EQ((parent * child).MultiplyPoint3x4(p),
            parent.MultiplyPoint3x4(child.MultiplyPoint3x4(p)));
  // The child's origin sits one parent unit forward, which the parent turns to +X and doubles.
  EXPECT_EQ((parent * child).GetColumn(3), (Vector4{2, 1, 0, 1}));
}

TEST(Matrix4x4Transpose, SwapsRowsAndColumns) {
  Matrix4x4 m;
  // Sixteen different values make any misplaced element show up.
  for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(i);
  const Matrix4x4 t = m.transpose();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) EXPECT_EQ(t(row, column), m(column, row));
  }
  // Transpose equals inverse here because the matrix is a pure rotation; a scale or translation
  // would break that.
  const Matrix4x4 rotation = Matrix4x4::TRS({}, Quaternion::Euler(10, 20, 30), Vector3::one());
  EXPECT_TRUE(NearlyEqual(rotation.transpose(), rotation.inverse()));
}

TEST(Matrix4x4MultiplyPoint, DividesByTheProjectedW) {
  Matrix4x4 m = Matrix4x4::identity();
  m(3, 2) = 1.0f;  // w = z
  m(3, 3) = 0.0f;
  // The bottom row makes w equal to z, here 2, so (2, 4, 2) is divided to (1, 2, 1).
  // MultiplyPoint3x4 leaves that row out and returns the point unchanged.
  EXPECT_EQ(m.MultiplyPoint({2, 4, 2}), (Vector3{1, 2, 1}));
  EXPECT_EQ(m.MultiplyPoint3x4({2, 4, 2}), (Vector3{2, 4, 2}));
}

}  // namespace
