#pragma once
// The picture point a picture view's quad samples at a point of its
// rectangle: the texture coordinates interpolated over the quad, read back
// as picture pixels (the texture has a one-pixel clear margin all round).
#include "engine/ui/draw_list.h"
#include "platform/ui_picture.h"

namespace testing_support {

inline Vector2 SampledAt(const engine::UiDrawList& quad, const Picture& picture, Vector2 at) {
  const engine::UiVertex& bl = quad.vertices[0];
  const engine::UiVertex& br = quad.vertices[1];
  const engine::UiVertex& tl = quad.vertices[3];
  const float fx = (at.x - bl.x) / (br.x - bl.x), fy = (at.y - bl.y) / (tl.y - bl.y);
  const float u = bl.u + (br.u - bl.u) * fx + (tl.u - bl.u) * fy;
  const float v = bl.v + (br.v - bl.v) * fx + (tl.v - bl.v) * fy;
  const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());
  return {u * (w + 2) - 1, h + 1 - v * (h + 2)};
}

}  // namespace testing_support
