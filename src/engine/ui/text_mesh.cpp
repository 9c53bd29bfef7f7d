/*
 * Turns a text layout into textured quads, one for each glyph the font set has an image for. The
 * glyph's atlas slot gives both the quad's size and its texture coordinates. Positions stay
 * relative to the text box, so finished quads can be kept and drawn again wherever the box moves.
 */
#include "engine/ui/text_mesh.h"

namespace engine {
namespace {
constexpr float kSlant = 0.2126f;  // tan 12°
}  // namespace

std::vector<GlyphQuad> MeshGlyphs(const TextLayout& layout, FontSet& fonts, float size) {
  std::vector<GlyphQuad> quads;
  quads.reserve(layout.glyphs.size());
  const float page = static_cast<float>(GlyphAtlas::kPageSize);
  for (const PlacedGlyph& g : layout.glyphs) {
    if (g.code == U' ' || g.code == U'\t') continue;
    const std::optional<GlyphImage> image = fonts.Glyph(g.style, g.code, size);
    if (!image) continue;
    const AtlasSlot& slot = image->slot;
    const float left = g.x + image->left;
    const float top = g.baseline + image->top;
    const float right = left + static_cast<float>(slot.width) * image->scale;
    const float bottom = top - static_cast<float>(slot.height) * image->scale;
    const float lean = fonts.Slanted(g.style) ? kSlant : 0.0f;
    // The shift grows with the distance from the baseline, and a point on the baseline stays put:
    // a top 10 units above it moves right by 2.126, a bottom 2 units below it moves left by 0.425.
    const float lean_top = (top - g.baseline) * lean, lean_bottom = (bottom - g.baseline) * lean;
    const float u0 = static_cast<float>(slot.x) / page, u1 = static_cast<float>(slot.x + slot.width) / page;
    const float v0 = static_cast<float>(slot.y) / page, v1 = static_cast<float>(slot.y + slot.height) / page;
    const Color c = g.style.color;
    quads.push_back({slot.page,
                     {{left + lean_bottom, bottom, u0, v1, c},
                      {right + lean_bottom, bottom, u1, v1, c},
                      {right + lean_top, top, u1, v0, c},
                      {left + lean_top, top, u0, v0, c}}});
  }
  return quads;
}

}  // namespace engine
