/*
 * Holds the image in memory as the master copy and talks to the store only from Id and Flush.
 * Writers widen a single dirty rectangle through MarkChanged. Id uploads the whole image when the
 * active store is not the one last used, and Flush sends just the rectangle.
 */
#include "engine/ui/lazy_texture.h"

#include <algorithm>
#include <cstring>

namespace engine {

LazyTexture::LazyTexture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0) {}

void LazyTexture::MarkChanged(int x, int y, int width, int height) {
  if (!dirty_) {
    dirty_ = true;
    dirty_x0_ = x, dirty_y0_ = y, dirty_x1_ = x + width, dirty_y1_ = y + height;
    return;
  }
  dirty_x0_ = std::min(dirty_x0_, x);
  dirty_y0_ = std::min(dirty_y0_, y);
  dirty_x1_ = std::max(dirty_x1_, x + width);
  dirty_y1_ = std::max(dirty_y1_, y + height);
}

TextureId LazyTexture::Id() {
  TextureStore& store = Textures();
  if (store_ != &store) {
    store_ = &store;
    id_ = store.Create(width_, height_, pixels_.data());
    dirty_ = false;
  }
  return id_;
}

void LazyTexture::Flush() {
  if (!dirty_ || store_ != &Textures()) return;  // a new store gets everything at creation
  const int w = dirty_x1_ - dirty_x0_;
  const int h = dirty_y1_ - dirty_y0_;
  // Update gets tightly packed rows, while in pixels_ they lie width_ * 4 bytes apart: a change 10
  // wide in an image 256 wide copies 40 bytes out of each 1024.
  std::vector<std::uint8_t> region(static_cast<std::size_t>(w) * h * 4);
  for (int row = 0; row < h; ++row) {
    const std::size_t from = (static_cast<std::size_t>(dirty_y0_ + row) * width_ + dirty_x0_) * 4;
    std::memcpy(region.data() + static_cast<std::size_t>(row) * w * 4, pixels_.data() + from,
                static_cast<std::size_t>(w) * 4);
  }
  store_->Update(id_, dirty_x0_, dirty_y0_, w, h, region.data());
  dirty_ = false;
}

}  // namespace engine
