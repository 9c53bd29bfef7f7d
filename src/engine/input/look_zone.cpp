/*
 * Turns the drag of the longest-held finger into axis motion. Fingers queue in pointers_ in the
 * order they land, and Look ignores those that are not at the front.
 */
#include "engine/input/look_zone.h"

#include <algorithm>

#include "engine/input/control_state.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/ui.h"

namespace engine {

bool LookZone::OnPointerDown(const PointerEvent& event, const PointerContext&) {
  pointers_.push_back(event.pointer);
  return true;
}

void LookZone::OnPointerMove(const PointerEvent& event, const PointerContext&) { Look(event); }

void LookZone::OnPointerUp(const PointerEvent& event, const PointerContext&) {
  // The lift may carry a last bit of motion, which must be used before the finger leaves the
  // queue. A cancel's motion is dropped.
  if (event.phase == PointerPhase::Up) Look(event);
  std::erase(pointers_, event.pointer);
}

void LookZone::Look(const PointerEvent& event) {
  if (pointers_.empty() || pointers_.front() != event.pointer) return;
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  // With the default scale, 50 pixels on a canvas scaled by 2 give 50 / 2 * 0.01 = 0.25.
  const Vector2 drag = event.delta / (canvas ? canvas->scaleFactor() : 1.0f) * scale;
  Controls().AddAxisDelta(horizontalAxis, drag.x, SourceKind::Screen);
  Controls().AddAxisDelta(verticalAxis, drag.y, SourceKind::Screen);
}

void LookZone::OnDisabled() { pointers_.clear(); }

}  // namespace engine

REFLECT_TYPE_NAMED(engine::LookZone, "LookZone") {
  type.Field("scale", &engine::LookZone::scale)
      .Field("horizontalAxis", &engine::LookZone::horizontalAxis)
      .Field("verticalAxis", &engine::LookZone::verticalAxis);
}
