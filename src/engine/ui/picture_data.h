#pragma once
// A picture's pixels, kept in a texture one clear pixel larger on every
// side: sampled beyond its edge (a turned window), a picture shows nothing
// rather than its edge pixels stretched.
#include "engine/ui/lazy_texture.h"

namespace engine {

struct PictureData {
  PictureData(int w, int h) : width(w), height(h), texture(w + 2, h + 2) {}

  int width;
  int height;
  LazyTexture texture;

  // The texture's bytes of picture pixel (x, y), counted from the bottom left.
  std::uint8_t* PixelAt(int x, int y) {
    return texture.pixels() + (static_cast<std::size_t>(height - y) * (width + 2) + (x + 1)) * 4;
  }
  // Marks picture pixels [x0, x1) × [y0, y1) for sending.
  void Changed(int x0, int y0, int x1, int y1) { texture.MarkChanged(x0 + 1, height - y1 + 1, x1 - x0, y1 - y0); }
};

}  // namespace engine
