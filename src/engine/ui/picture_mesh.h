#pragma once
// A picture view's quad: its rectangle, with the texture coordinates of the
// turned window it shows.
#include "engine/ui/draw_list.h"
#include "platform/ui_picture.h"

namespace engine {

// `rect` in layer units. Nothing for a view without a picture or span.
void AddPictureView(UiDrawList& list, const PictureView& view, const Rect& rect);

}  // namespace engine
