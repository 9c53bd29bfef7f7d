#pragma once
// A laid-out text as glyph quads from the font's atlas. Italic asked of a
// face without an italic leans the quads instead.
#include <vector>

#include "engine/ui/draw_list.h"
#include "engine/ui/font_set.h"
#include "engine/ui/text_layout.h"

namespace engine {

struct GlyphQuad {
  int page = 0;  // of the font's glyph atlas
  UiVertex corners[4];
};

// Positions are from the text box's bottom left, in the layout's units.
std::vector<GlyphQuad> MeshGlyphs(const TextLayout& layout, FontSet& fonts, float size);

}  // namespace engine
