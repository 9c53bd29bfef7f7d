/*
 * Appends eight recoloured copies of a text's glyph quads to a draw list, sampling the same atlas
 * pages as the glyphs.
 */
#include "engine/ui/text_outline.h"

namespace engine {

void AddTextOutline(UiDrawList& list, const std::vector<GlyphQuad>& quads, Vector2 origin, float width, Color color,
                    FontSet& fonts) {
  // The negated comparisons also return on NaN.
  if (!(width > 0.0f) || !(color.a > 0.0f)) return;
  // Keeps a diagonal copy as far from the glyph as a straight one: a width of 2 moves it 1.414
  // along each axis.
  constexpr float kDiagonal = 0.7071f;
  const Vector2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {kDiagonal, kDiagonal},
                                {-kDiagonal, kDiagonal}, {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}};
  for (const Vector2 direction : directions) {
    for (const GlyphQuad& quad : quads) {
      UiVertex corners[4];
      for (int i = 0; i < 4; ++i) {
        corners[i] = quad.corners[i];
        corners[i].x += origin.x + direction.x * width;
        corners[i].y += origin.y + direction.y * width;
        corners[i].color = {color.r, color.g, color.b, color.a * quad.corners[i].color.a};
      }
      list.AddQuad(corners, fonts.atlas().page(quad.page).Id());
    }
  }
}

}  // namespace engine
