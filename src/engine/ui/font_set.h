#pragma once
// The faces text is drawn in (regular, bold, italic, bold italic; the regular
// one required), their metrics, and their glyphs rasterised into the glyph
// atlas at a ladder of sizes: a glyph is drawn from the nearest size at or
// above the one asked for, scaled down.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/font_files.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text_layout.h"

namespace engine {

struct GlyphImage {
  AtlasSlot slot;
  // The bitmap's top left from the pen on the baseline, y up, in units of
  // the size asked for; `scale` turns atlas pixels into those units.
  float left = 0.0f;
  float top = 0.0f;
  float scale = 1.0f;
};

class FontSet final : public FontMetrics {
 public:
  // Without the regular face it holds no faces: text lays out empty and
  // draws nothing.
  explicit FontSet(const FontFiles& files);
  ~FontSet() override;

  // The fonts of the standard folders, read at first use; their absence is
  // logged once.
  static FontSet& Shared();

  bool loaded() const;
  float Advance(const TextStyle& style, char32_t code, float size) const override;
  float Kerning(const TextStyle& style, char32_t left, char32_t right, float size) const override;
  LineMetrics Line(float size) const override;

  // Nothing for whitespace, blank glyphs and sizes beyond the atlas.
  std::optional<GlyphImage> Glyph(const TextStyle& style, char32_t code, float size);
  // Italic asked for where no italic face was found: the quads are slanted.
  bool Slanted(const TextStyle& style) const;
  GlyphAtlas& atlas() { return atlas_; }

 private:
  struct Face;
  const Face* FaceFor(const TextStyle& style) const;

  std::vector<std::unique_ptr<Face>> faces_;  // regular, bold, italic, bold italic; null when absent
  GlyphAtlas atlas_;
  std::map<std::uint64_t, std::optional<GlyphImage>> images_;
};

}  // namespace engine
