/*
 * Packs glyph bitmaps into square pages of four-byte pixels and answers where each one lies. Only
 * the last page is tried; once a bitmap does not fit there, a new page opens and the earlier ones
 * take nothing more. Add writes into the page's texture and marks the rectangle changed, and Flush
 * goes through the textures of all pages.
 */
#include "engine/ui/glyph_atlas.h"

#include <stb/stb_rect_pack.h>

namespace engine {
namespace {
// Keeps linear filtering from bleeding a neighbour into a glyph's edge.
constexpr int kPadding = 1;
}  // namespace

struct GlyphAtlas::Page {
  Page() : texture(kPageSize, kPageSize), nodes(kPageSize) {
    // White everywhere, so filtering at a glyph's edge fades it without darkening it.
    std::uint8_t* px = texture.pixels();
    for (int i = 0; i < kPageSize * kPageSize; ++i) px[i * 4] = px[i * 4 + 1] = px[i * 4 + 2] = 255;
    // The packer keeps a pointer to the nodes, so they must live as long as it does. One node per
    // pixel column lets it place widths without rounding them up.
    stbrp_init_target(&packer, kPageSize, kPageSize, nodes.data(), static_cast<int>(nodes.size()));
  }
  LazyTexture texture;
  stbrp_context packer;
  std::vector<stbrp_node> nodes;
};

GlyphAtlas::GlyphAtlas() = default;
GlyphAtlas::~GlyphAtlas() = default;

// A 10 by 12 bitmap reserves 12 by 14, and its slot starts one pixel inside that.
std::optional<AtlasSlot> GlyphAtlas::Pack(Page& page, int index, int width, int height) {
  stbrp_rect rect{};
  rect.w = width + 2 * kPadding;
  rect.h = height + 2 * kPadding;
  if (!stbrp_pack_rects(&page.packer, &rect, 1) || !rect.was_packed) return std::nullopt;
  return AtlasSlot{index, rect.x + kPadding, rect.y + kPadding, width, height};
}

std::optional<AtlasSlot> GlyphAtlas::Add(int width, int height, const std::uint8_t* coverage) {
  // Tested before packing, so a bitmap that can never fit does not open an empty page.
  if (width + 2 * kPadding > kPageSize || height + 2 * kPadding > kPageSize) return std::nullopt;
  std::optional<AtlasSlot> slot;
  if (!pages_.empty()) slot = Pack(*pages_.back(), pageCount() - 1, width, height);
  if (!slot) {
    pages_.push_back(std::make_unique<Page>());
    slot = Pack(*pages_.back(), pageCount() - 1, width, height);
    if (!slot) return std::nullopt;
  }
  LazyTexture& texture = pages_[static_cast<std::size_t>(slot->page)]->texture;
  std::uint8_t* pixels = texture.pixels();
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      std::uint8_t* px = pixels + (static_cast<std::size_t>(slot->y + row) * kPageSize + slot->x + col) * 4;
      px[0] = px[1] = px[2] = 255;
      px[3] = coverage[static_cast<std::size_t>(row) * width + col];
    }
  }
  texture.MarkChanged(slot->x, slot->y, width, height);
  return slot;
}

LazyTexture& GlyphAtlas::page(int index) { return pages_.at(static_cast<std::size_t>(index))->texture; }

void GlyphAtlas::Flush() {
  for (auto& page : pages_) page->texture.Flush();
}

}  // namespace engine
