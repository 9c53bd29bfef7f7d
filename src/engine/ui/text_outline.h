#pragma once
// A text's outline: its glyph quads again, in the outline colour, moved by
// the width in eight directions round each glyph. Added before the glyphs
// themselves, so the text draws over it.
#include <vector>

#include "engine/ui/draw_list.h"
#include "engine/ui/font_set.h"
#include "engine/ui/text_mesh.h"

namespace engine {

// `origin`: the text box's bottom left in the layer; `width` in layer units.
void AddTextOutline(UiDrawList& list, const std::vector<GlyphQuad>& quads, Vector2 origin, float width, Color color,
                    FontSet& fonts);

}  // namespace engine
