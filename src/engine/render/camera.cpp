/*
 * Converts between world, viewport and screen positions for perspective cameras, and keeps the
 * list of live ones. Screen positions are pixels, viewport positions run from 0 to 1 across the
 * camera's own rectangle, and z is the distance ahead of the camera in both. Screen conversions go
 * through the viewport ones, which share the field of view and the aspect taken from pixelRect, so
 * a change there shifts picking and projection together. Cameras enter the shared list when
 * enabled and leave it when disabled or destroyed.
 */
#include <algorithm>

#include "engine/render/camera_math.h"
#include "engine/render/live_renderables.h"
#include "engine/window/screen.h"
#include "platform/game_object.h"
#include "platform/rendering.h"
#include "platform/transform.h"

using engine::Live;

namespace {

float HalfHeightAtUnitDistance(const Camera& camera) {
  return Math::Tan(camera.fieldOfView * 0.5f * Math::Deg2Rad);
}

// Camera space (+Z ahead) at distance z through a viewport point.
Vector3 CameraSpacePoint(const Camera& camera, Vector3 viewport) {
  // The visible area grows in proportion to distance. With a 90 degree field of view, aspect 2 and
  // z = 10, half_h is 10 and half_w 20, so viewport (1, 0.5) lands at (20, 0, 10).
  const float half_h = HalfHeightAtUnitDistance(camera) * viewport.z;
  const float half_w = half_h * camera.aspect();
  return {(viewport.x * 2.0f - 1.0f) * half_w, (viewport.y * 2.0f - 1.0f) * half_h, viewport.z};
}

}  // namespace

Camera* Camera::main() {
  // The first match in list order wins if several carry the tag.
  for (Camera* camera : Live().cameras) {
    if (camera->CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  // Sorts a copy, leaving the live list's order alone; cameras of equal depth keep that order.
  std::vector<Camera*> cameras = Live().cameras;
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Rect Camera::pixelRect() const {
  const engine::ScreenInfo& screen = engine::Screen();
  // Both edges are clamped, then the size is taken between them, so a rectangle hanging off the
  // screen is cut and not shifted: x -0.25 with width 0.75 becomes 0 to 0.5. A negative width
  // gives 0.
  const float x0 = Math::Clamp01(rect.x), y0 = Math::Clamp01(rect.y);
  const float x1 = Math::Clamp01(rect.x + rect.width), y1 = Math::Clamp01(rect.y + rect.height);
  const auto w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
  const Rect pixels = pixelRect();
  // An empty rectangle yields 1, which avoids a division by zero.
  return pixels.height > 0.0f && pixels.width > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
  return engine::PerspectiveMatrix(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  return engine::ViewMatrix(transform().position(), transform().rotation());
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
  // The z passed in is ignored: the ray starts on the near plane and points away from the camera's
  // position.
  const Vector3 on_near = CameraSpacePoint(*this, {position.x, position.y, nearClipPlane});
  const Transform& t = transform();
  return Ray(t.position() + t.rotation() * on_near, t.rotation() * on_near);
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
  const Rect pixels = pixelRect();
  // No pixel can be mapped into an empty rectangle, so the ray runs straight ahead.
  if (pixels.width <= 0.0f || pixels.height <= 0.0f) return Ray(transform().position(), transform().forward());
  return ViewportPointToRay({(position.x - pixels.x) / pixels.width, (position.y - pixels.y) / pixels.height, 0.0f});
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
  const Vector3 c = worldToCameraMatrix().MultiplyPoint3x4(position);
  // Reverses CameraSpacePoint. Behind the camera z and both half sizes are negative, so x and y
  // come out mirrored; callers must check z.
  const float half_h = HalfHeightAtUnitDistance(*this) * c.z;
  const float half_w = half_h * aspect();
  // A point level with the camera has no projection; the centre stands in for it.
  if (half_h == 0.0f) return {0.5f, 0.5f, 0.0f};
  return {c.x / half_w * 0.5f + 0.5f, c.y / half_h * 0.5f + 0.5f, c.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
  const Vector3 v = WorldToViewportPoint(position);
  const Rect pixels = pixelRect();
  return {pixels.x + v.x * pixels.width, pixels.y + v.y * pixels.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
  const Transform& t = transform();
  // Here z counts from the camera, not from the near plane, so z = 0 gives the camera's own
  // position.
  return t.position() + t.rotation() * CameraSpacePoint(*this, position);
}

Camera::~Camera() { engine::Delist(Live().cameras, this); }
void Camera::OnEnabled() { engine::Enlist(Live().cameras, this); }
void Camera::OnDisabled() { engine::Delist(Live().cameras, this); }

REFLECT_TYPE(Rect) {
  type.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
}

REFLECT_ENUM(CameraClearFlags) {
  type.Value("Skybox", CameraClearFlags::Skybox)
      .Value("SolidColor", CameraClearFlags::SolidColor)
      .Value("Depth", CameraClearFlags::Depth)
      .Value("Nothing", CameraClearFlags::Nothing);
}

REFLECT_TYPE(Camera) {
  type.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("rect", &Camera::rect);
}
