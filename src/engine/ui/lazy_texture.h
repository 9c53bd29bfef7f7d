#pragma once
// An image kept in memory and mirrored in the active texture store: created
// there on first use (again if the store was replaced), changed regions sent
// on Flush. The atlases of sprites and glyphs live in these.
#include <cstdint>
#include <vector>

#include "engine/render/texture_store.h"

namespace engine {

class LazyTexture {
 public:
  LazyTexture(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA rows from the top; call MarkChanged after writing.
  std::uint8_t* pixels() { return pixels_.data(); }
  const std::vector<std::uint8_t>& data() const { return pixels_; }
  void MarkChanged(int x, int y, int width, int height);

  TextureId Id();
  // Sends what changed since the texture was created or last flushed.
  void Flush();

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  TextureStore* store_ = nullptr;
  TextureId id_ = kWhiteTexture;
  bool dirty_ = false;
  int dirty_x0_ = 0, dirty_y0_ = 0, dirty_x1_ = 0, dirty_y1_ = 0;
};

}  // namespace engine
