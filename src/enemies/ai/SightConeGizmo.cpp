/*
 * Draws four edge lines by turning the forward vector about the up and right axes, then a circle
 * spanned by right and forward.
 */
#include "enemies/ai/SightConeGizmo.h"

#include "enemies/ai/DebugShapes.h"
#include "platform/rendering.h"

namespace Brindo::Zelmar::Enemy {

namespace {
constexpr Color kConeColour{1.0f, 0.85f, 0.0f, 1.0f};
}

void DrawSightCone(const Transform& sight, float viewAngle, float sightDistance) {
  const Vector3 origin = sight.position();
  const Vector3 forward = sight.forward();
  const float half = viewAngle * 0.5f;
  for (const Vector3 axis : {sight.up(), sight.right()}) {
    // Half the angle to either side: a view angle of 90 gives edges at -45 and 45.
    for (const float side : {-half, half}) {
      const Vector3 edge = Quaternion::AngleAxis(side, axis) * forward;
      Debug::DrawLine(origin, origin + edge * sightDistance, kConeColour);
    }
  }
  DrawCircle(origin, sight.right(), forward, sightDistance, kConeColour);
}

}  // namespace Brindo::Zelmar::Enemy
