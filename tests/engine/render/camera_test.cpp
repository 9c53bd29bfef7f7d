/*
 * Checks the camera's mathematics from the bottom up: first the projection matrix and the frustum
 * as plain functions, then a Camera's conversions between world, viewport and screen, and last
 * which camera counts as main and in what order cameras draw. The conversion tests share one
 * camera at (1, 2, 3) facing +Z, and their numbers rest on a frame of 1280 by 720 pixels. Viewport
 * and screen points carry the distance ahead of the camera in z.
 */
#include <gtest/gtest.h>

#include "engine/render/camera_math.h"
#include "render_fixture.h"

namespace {

using rendertest::RenderWorld;

// Compares each axis separately with an absolute tolerance, so one failure still shows the other
// axes. Callers widen the tolerance where values pass through a matrix and its inverse, or are in
// pixels.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(PerspectiveMatrix, MapsTheNearAndFarPlanesToGlDepth) {
  const Matrix4x4 p = engine::PerspectiveMatrix(90.0f, 2.0f, 1.0f, 100.0f);
  // MultiplyPoint includes the division by w, so the results are in clip space after projection:
  // -1 at the near plane, +1 at the far one.
  ExpectNear(p.MultiplyPoint({0.0f, 0.0f, 1.0f}), {0.0f, 0.0f, -1.0f});
  ExpectNear(p.MultiplyPoint({0.0f, 0.0f, 100.0f}), {0.0f, 0.0f, 1.0f});
  // At 90° the top edge at distance z is z up; the right edge twice that across.
  ExpectNear(p.MultiplyPoint({20.0f, 10.0f, 10.0f}), {1.0f, 1.0f, p.MultiplyPoint({0, 0, 10.0f}).z});
}

TEST(Frustum, KeepsWhatTheCameraCanSeeAndDropsTheRest) {
  const Matrix4x4 vp = engine::PerspectiveMatrix(60.0f, 16.0f / 9.0f, 0.3f, 100.0f);
  const engine::Frustum frustum(vp);
  EXPECT_TRUE(frustum.Intersects({0.0f, 0.0f, 10.0f}, 0.5f));
  EXPECT_FALSE(frustum.Intersects({0.0f, 0.0f, -10.0f}, 0.5f)) << "behind the camera";
  EXPECT_FALSE(frustum.Intersects({0.0f, 0.0f, 200.0f}, 0.5f)) << "beyond the far plane";
  // At z = 10 the half height is 10 * tan 30°, about 5.8, and the half width about 10.3, so x = 50
  // is well outside.
  EXPECT_FALSE(frustum.Intersects({50.0f, 0.0f, 10.0f}, 0.5f)) << "far off to the side";
  // The centre is behind the camera, but the radius carries the sphere to z = 0.8, past the near
  // plane at 0.3. A test of centres alone would drop it.
  EXPECT_TRUE(frustum.Intersects({0.0f, 0.0f, -0.2f}, 1.0f)) << "straddling the near plane";
}

class CameraMaths : public RenderWorld {
 protected:
  Camera& camera = AddCamera("Eye", {1.0f, 2.0f, 3.0f});
};

TEST_F(CameraMaths, TheCentreRayLooksStraightAhead) {
  const Ray ray = camera.ViewportPointToRay({0.5f, 0.5f, 0.0f});
  ExpectNear(ray.direction, Vector3::forward());
  // Rays start on the near plane, not at the eye.
  ExpectNear(ray.origin, Vector3{1.0f, 2.0f, 3.0f + camera.nearClipPlane});
}

TEST_F(CameraMaths, CornerRaysMeetTheEdgesOfTheFieldOfView) {
  const float half_v = camera.fieldOfView * 0.5f * Math::Deg2Rad;
  // The field of view is vertical. The aspect ratio scales the tangent of the half angle, not the
  // angle itself.
  const float tan_h = Math::Tan(half_v) * 16.0f / 9.0f;
  struct Case {
    Vector2 viewport;
    Vector2 signs;
  };
  for (const Case c : {Case{{0, 0}, {-1, -1}}, Case{{1, 0}, {1, -1}}, Case{{1, 1}, {1, 1}}, Case{{0, 1}, {-1, 1}}}) {
    const Ray ray = camera.ViewportPointToRay({c.viewport.x, c.viewport.y, 0.0f});
    const Vector3 expected = Vector3{c.signs.x * tan_h, c.signs.y * Math::Tan(half_v), 1.0f}.normalized();
    ExpectNear(ray.direction, expected);
  }
}

TEST_F(CameraMaths, WorldAndViewportPointsRoundTrip) {
  camera.transform().setRotation(Quaternion::Euler(15.0f, 40.0f, 5.0f));
  // The third point lies outside the 0 to 1 range: conversions must hold beyond the edges of the
  // frame too.
  for (const Vector3 viewport : {Vector3{0.5f, 0.5f, 10.0f}, Vector3{0.1f, 0.9f, 2.0f}, Vector3{1.2f, -0.3f, 55.0f}}) {
    const Vector3 world_point = camera.ViewportToWorldPoint(viewport);
    ExpectNear(camera.WorldToViewportPoint(world_point), viewport, 1e-3f);
    const Ray ray = camera.ViewportPointToRay(viewport);
    // A point at any depth along one viewport position must lie on that position's ray.
    const Vector3 along = (world_point - ray.origin).normalized();
    ExpectNear(along, ray.direction, 1e-3f);
  }
}

TEST_F(CameraMaths, IsLeftHandedWithPlusXToTheRightAndPlusYUp) {
  // From the eye at (1, 2, 3) these points are 7 m ahead, one a metre to the right and the other a
  // metre up.
  const Vector3 right = camera.WorldToViewportPoint({2.0f, 2.0f, 10.0f});
  const Vector3 above = camera.WorldToViewportPoint({1.0f, 3.0f, 10.0f});
  EXPECT_GT(right.x, 0.5f);
  EXPECT_GT(above.y, 0.5f);
  // Turned +90° about Y the camera faces +X, and +Z is then on its left.
  camera.transform().setRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
  ExpectNear(camera.ViewportPointToRay({0.5f, 0.5f, 0.0f}).direction, Vector3::right());
  // Seen from the turned camera, this point is 10 m ahead and 1 m towards +Z.
  EXPECT_LT(camera.WorldToViewportPoint({11.0f, 2.0f, 4.0f}).x, 0.5f);
  // The view matrix takes the world to camera space: ahead is +Z.
  ExpectNear(camera.worldToCameraMatrix().MultiplyPoint3x4({6.0f, 2.0f, 3.0f}), {0.0f, 0.0f, 5.0f});
}

TEST_F(CameraMaths, ScreenPointsAreViewportPointsInPixelsOfItsRect) {
  camera.rect = Rect{0.5f, 0.0f, 0.5f, 0.5f};  // bottom right quarter
  const Rect pixels = camera.pixelRect();
  EXPECT_FLOAT_EQ(pixels.x, 640.0f);
  EXPECT_FLOAT_EQ(pixels.height, 360.0f);
  EXPECT_FLOAT_EQ(camera.aspect(), 16.0f / 9.0f);
  const Vector3 screen = camera.WorldToScreenPoint(camera.ViewportToWorldPoint({0.25f, 0.75f, 8.0f}));
  // A quarter of 640 is 160, added to the rect's left edge at 640; three quarters of 360 is 270,
  // measured from the bottom.
  ExpectNear(screen, {640.0f + 160.0f, 270.0f, 8.0f}, 1e-2f);
  ExpectNear(camera.ScreenPointToRay({960.0f, 180.0f, 0.0f}).direction, Vector3::forward());
}

TEST_F(RenderWorld, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
  Camera& untagged = AddCamera("Weapon", Vector3::zero());
  Camera& first = AddCamera("World", Vector3::zero());
  Camera& second = AddCamera("Scope", Vector3::zero());
  EXPECT_EQ(Camera::main(), nullptr);
  first.gameObject().setTag("MainCamera");
  second.gameObject().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), &first);
  // Disabling the component and deactivating its object both pass the role on to the next tagged
  // camera; with none left the answer is null, not an untagged one.
  first.setEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  second.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_NE(Camera::main(), &untagged);
}

TEST_F(RenderWorld, CamerasDrawInDepthOrderThenInTheOrderTheyCameOn) {
  Camera& weapon = AddCamera("Weapon", Vector3::zero());
  Camera& world_camera = AddCamera("World", Vector3::zero());
  Camera& scope = AddCamera("Scope", Vector3::zero());
  weapon.depth = 1.0f;
  world_camera.depth = -1.0f;
  scope.depth = 1.0f;
  // The lowest depth comes first. Weapon and Scope tie at 1 and keep the order in which they were
  // added.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&world_camera, &weapon, &scope}));
}

}  // namespace
