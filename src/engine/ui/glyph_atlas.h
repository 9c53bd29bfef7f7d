#pragma once
// Pages of rasterised glyphs, white with the glyph's coverage as alpha,
// packed as glyphs first appear; a full page opens another.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/lazy_texture.h"

namespace engine {

struct AtlasSlot {
  int page = 0;
  int x = 0, y = 0;  // pixels from the page's top left
  int width = 0, height = 0;
};

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;

  GlyphAtlas();
  ~GlyphAtlas();

  // `coverage` holds width × height bytes, rows from the top. Nothing when
  // the bitmap is larger than a page.
  std::optional<AtlasSlot> Add(int width, int height, const std::uint8_t* coverage);
  LazyTexture& page(int index);
  int pageCount() const { return static_cast<int>(pages_.size()); }
  void Flush();

 private:
  struct Page;
  std::optional<AtlasSlot> Pack(Page& page, int index, int width, int height);
  std::vector<std::unique_ptr<Page>> pages_;
};

}  // namespace engine
