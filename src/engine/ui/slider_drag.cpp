/*
 * Converts between a slider's value and places on screen. Follow turns a pointer position into a
 * value but leaves the anchors alone; ApplyValue later writes that value into them.
 */
#include "engine/ui/slider_drag.h"

#include "engine/ui/layout.h"
#include "platform/transform.h"

namespace engine {
namespace {

bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
// Returns a reference, so callers can assign to the chosen axis.
float& Along(Vector2& v, SliderDirection d) { return Horizontal(d) ? v.x : v.y; }

// The handle slides over its parent; without a handle the fill's parent holds the bar.
const GameObject& DragArea(const Slider& slider) {
  for (const Handle<UiRect>& part : {slider.handleRect, slider.fillRect}) {
    if (const UiRect* rect = part.get(); rect && rect->transform().parent())
      return rect->transform().parent()->gameObject();
  }
  return slider.gameObject();
}

}  // namespace

void SliderDrag::ApplyValue(Slider& slider) {
  const SliderDirection d = slider.direction;
  const float t = slider.normalizedValue();
  if (UiRect* fill = slider.fillRect.get()) {
    // At t = 0.3 a reversed fill spans 0.7 to 1 and its handle sits at 0.7; otherwise they are 0
    // to 0.3 and 0.3.
    Along(fill->anchorMin, d) = Reversed(d) ? 1.0f - t : 0.0f;
    Along(fill->anchorMax, d) = Reversed(d) ? 1.0f : t;
  }
  if (UiRect* handle = slider.handleRect.get()) {
    Along(handle->anchorMin, d) = Along(handle->anchorMax, d) = Reversed(d) ? 1.0f - t : t;
  }
}

void SliderDrag::Follow(Slider& slider, Vector2 position) {
  if (!slider.interactable) return;
  const std::optional<Rect> area = ScreenRectOf(DragArea(slider));
  if (!area) return;
  const bool across = Horizontal(slider.direction);
  const float length = across ? area->width : area->height;
  if (length <= 0.0f) return;
  // Over an area from 100 to 300 pixels, x = 250 gives 0.75, or 0.25 from right to left. Positions
  // beyond the ends count as the ends.
  float t = Math::Clamp01(((across ? position.x - area->x : position.y - area->y)) / length);
  if (Reversed(slider.direction)) t = 1.0f - t;
  const float before = slider.value();
  slider.setValue(Math::LerpUnclamped(slider.minValue(), slider.maxValue(), t));
  // Compared after constraining, so a drag that still rounds to the same whole number stays
  // silent.
  if (slider.value() != before) slider.onValueChanged.Invoke();
}

}  // namespace engine
