/*
 * Makes and binds the GL textures behind texture ids and pattern names. An id is an index into
 * textures_, from which nothing is removed, so ids stay good for the object's life; the
 * constructor's white texel takes index 0. Patterns sit apart in patterns_ and are reused by name.
 * Both binds select unit 0, while Create and Update bind on whichever unit is active and leave
 * their texture bound there.
 */
#include "engine/render/gl_textures.h"

#include "engine/render/texture_patterns.h"

namespace engine {

namespace {
GLuint NewTexture(int width, int height, const std::uint8_t* rgba, GLint wrap) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows as given: the image's first (top) row sits at v = 0.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // GL's default minifying filter expects mipmaps, and a texture without them would be incomplete,
  // so the clamped kind must be given GL_LINEAR.
  if (wrap == GL_REPEAT) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return texture;
}
}  // namespace

GlTextures::GlTextures() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  textures_.push_back(NewTexture(1, 1, white, GL_CLAMP_TO_EDGE));
}

GlTextures::~GlTextures() {
  glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
  for (const auto& [name, texture] : patterns_) glDeleteTextures(1, &texture);
}

TextureId GlTextures::Create(int width, int height, const std::uint8_t* rgba) {
  textures_.push_back(NewTexture(width, height, rgba, GL_CLAMP_TO_EDGE));
  return static_cast<TextureId>(textures_.size() - 1);
}

void GlTextures::Update(TextureId texture, int x, int y, int width, int height, const std::uint8_t* rgba) {
  // An id that was not handed out is ignored.
  if (texture >= textures_.size()) return;
  glBindTexture(GL_TEXTURE_2D, textures_[texture]);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlTextures::Bind(TextureId texture) const {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_[texture < textures_.size() ? texture : kWhiteTexture]);
}

void GlTextures::BindPattern(const std::string& pattern) {
  auto it = patterns_.find(pattern);
  if (it == patterns_.end()) {
    const PatternImage image = MakePattern(pattern);
    // Width 0 means there is no image for this name. White leaves the colour it is multiplied with
    // unchanged, so the mesh shows its plain material colour.
    if (image.width == 0) return Bind(kWhiteTexture);
    it = patterns_.emplace(pattern, NewTexture(image.width, image.height, image.rgba.data(), GL_REPEAT)).first;
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, it->second);
}

}  // namespace engine
