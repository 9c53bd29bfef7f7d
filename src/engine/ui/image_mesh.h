#pragma once
// An image's triangles: the whole rectangle, nine slices that keep the
// sprite's borders unstretched, or the part a fill amount uncovers
// (horizontal, vertical, or radial about the centre).
#include "engine/ui/draw_list.h"
#include "engine/ui/uv_rect.h"
#include "platform/ui.h"

namespace engine {

struct ImageShape {
  Rect rect;  // layer units
  Color color = Color::white();
  TextureId texture = kWhiteTexture;
  UvRect uv;
  // Sliced: the borders in layer units, and in texture units (left and
  // right in u, bottom and top in v).
  Vector4 border;
  Vector4 uv_border;
  ImageType type = ImageType::Simple;
  FillMethod fill_method = FillMethod::Horizontal;
  FillOrigin fill_origin = FillOrigin::Bottom;
  bool clockwise = true;
  float fill_amount = 1.0f;
};

void AddImage(UiDrawList& list, const ImageShape& shape);

}  // namespace engine
