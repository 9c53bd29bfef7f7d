#include <cmath>

#include "engine/ui/picture_data.h"
#include "engine/ui/picture_mesh.h"
#include "platform/reflect.h"

namespace engine {

void AddPictureView(UiDrawList& list, const PictureView& view, const Rect& rect) {
  if (!view.picture || !(view.span > 0.0f) || !(rect.width > 0.0f) || !(rect.height > 0.0f)) return;
  PictureData& data = view.picture->data();
  const TextureId texture = data.texture.Id();
  data.texture.Flush();
  // A screen offset from the rectangle's centre, turned back by the angle,
  // is the picture offset under it.
  const float per_unit = view.span / rect.width;
  const float a = -view.angle * Math::Deg2Rad;
  const float c = std::cos(a) * per_unit, s = std::sin(a) * per_unit;
  const Vector2 mid = rect.center();
  const float tw = static_cast<float>(data.width + 2), th = static_cast<float>(data.height + 2);
  const auto corner = [&](float x, float y) {
    const float dx = x - mid.x, dy = y - mid.y;
    const float px = view.center.x + c * dx - s * dy;
    const float py = view.center.y + s * dx + c * dy;
    // One clear pixel of margin on every side; texture rows run down.
    return UiVertex{x, y, (px + 1.0f) / tw, (static_cast<float>(data.height) + 1.0f - py) / th, view.color};
  };
  const UiVertex corners[4] = {corner(rect.x, rect.y), corner(rect.xMax(), rect.y),
                               corner(rect.xMax(), rect.yMax()), corner(rect.x, rect.yMax())};
  list.AddQuad(corners, texture);
}

}  // namespace engine

REFLECT_TYPE(PictureView) {
  type.Field("color", &PictureView::color)
      .Field("center", &PictureView::center)
      .Field("span", &PictureView::span)
      .Field("angle", &PictureView::angle);
}
