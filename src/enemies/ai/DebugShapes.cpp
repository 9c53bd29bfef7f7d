/*
 * Approximates circles with straight debug lines and builds a wire sphere from three of them.
 */
#include "enemies/ai/DebugShapes.h"

#include <cmath>

#include "platform/rendering.h"

namespace Brindo::Zelmar::Enemy {

namespace {
constexpr int kSegments = 32;
}

void DrawCircle(Vector3 centre, Vector3 u, Vector3 v, float radius, Color color) {
  auto at = [&](int i) {
    const float a = 2.0f * Math::PI * static_cast<float>(i) / kSegments;
    return centre + (u * std::cos(a) + v * std::sin(a)) * radius;
  };
  // Each line spans 360 / 32 = 11.25 degrees. The last one ends at at(32), a full turn, which
  // closes the circle.
  for (int i = 0; i < kSegments; ++i) Debug::DrawLine(at(i), at(i + 1), color);
}

void DrawWireSphere(Vector3 centre, float radius, Color color) {
  DrawCircle(centre, Vector3::right(), Vector3::up(), radius, color);
  DrawCircle(centre, Vector3::right(), Vector3::forward(), radius, color);
  DrawCircle(centre, Vector3::up(), Vector3::forward(), radius, color);
}

}  // namespace Brindo::Zelmar::Enemy
