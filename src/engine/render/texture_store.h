#pragma once
// Images the renderer keeps on the GPU (font atlases, sprite sheets,
// material textures). Ids are stable for the run; 0 is a 1x1 white image.
#include <cstdint>

namespace engine {

using TextureId = std::uint32_t;
constexpr TextureId kWhiteTexture = 0;

class TextureStore {
 public:
  virtual ~TextureStore() = default;
  // `rgba` holds width × height × 4 bytes, rows from the top; filtered linearly,
  // clamped at the edges. Texture coordinate v = 0 is the first (top) row.
  virtual TextureId Create(int width, int height, const std::uint8_t* rgba) = 0;
  // Replaces a rectangle of an existing texture (a growing glyph atlas).
  virtual void Update(TextureId texture, int x, int y, int width, int height, const std::uint8_t* rgba) = 0;
};

// The store of the active renderer; without one, a store that only counts ids.
TextureStore& Textures();
void InstallTextureStore(TextureStore* store);

}  // namespace engine
