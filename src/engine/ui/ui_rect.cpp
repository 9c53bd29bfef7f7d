/*
 * Answers where a UI rectangle lies, in canvas units or on the screen, by laying the object out
 * anew on each call. An object without a layout gets an empty rectangle.
 */
#include "engine/ui/layout.h"
#include "platform/reflect.h"

Rect UiRect::canvasRect() const {
  const std::optional<engine::ObjectLayout> layout = engine::LayOutObject(gameObject(), engine::Screen());
  if (!layout) return {};
  const Rect r = layout->frame.layerRect();
  const float k = layout->canvas.scale;
  // Dividing by the canvas scale undoes it: a width of 300 at scale 1.5 reads as 200.
  return {r.x / k, r.y / k, r.width / k, r.height / k};
}

Rect UiRect::screenRect() const { return engine::ScreenRectOf(gameObject()).value_or(Rect{}); }

REFLECT_TYPE(UiRect) {
  type.Field("anchorMin", &UiRect::anchorMin)
      .Field("anchorMax", &UiRect::anchorMax)
      .Field("pivot", &UiRect::pivot)
      .Field("anchoredPosition", &UiRect::anchoredPosition)
      .Field("sizeDelta", &UiRect::sizeDelta);
}
