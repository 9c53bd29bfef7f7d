#pragma once
// The GL back-end's textures: the store's (UI atlases, sprites; id 0 white,
// clamped at the edges) and the material patterns (repeating, mipmapped,
// made on first use).
#include <map>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/texture_store.h"

namespace engine {

class GlTextures final : public TextureStore {
 public:
  GlTextures();
  ~GlTextures() override;
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  TextureId Create(int width, int height, const std::uint8_t* rgba) override;
  void Update(TextureId texture, int x, int y, int width, int height, const std::uint8_t* rgba) override;

  // Binds to texture unit 0; an unknown id binds white.
  void Bind(TextureId texture) const;
  void BindPattern(const std::string& pattern);

 private:
  std::vector<GLuint> textures_;
  std::map<std::string, GLuint, std::less<>> patterns_;
};

}  // namespace engine
