#pragma once
// Every sprite of the sprites file, painted once when it is loaded and packed
// into one atlas texture. The installed atlas answers the "Sprite" fields of
// content, so it must be installed before content is read.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/lazy_texture.h"
#include "engine/ui/sprite_recipe.h"
#include "engine/ui/uv_rect.h"
#include "platform/ui.h"

namespace engine {

class SpriteAtlas;

struct SpriteData {
  std::string name;
  int width = 0, height = 0;
  int atlas_x = 0, atlas_y = 0;  // its top left in the atlas
  UvRect uv;
  Vector4 border;  // left, bottom, right, top, in its pixels
  SpriteAtlas* atlas = nullptr;
};

class SpriteAtlas {
 public:
  // Throws ContentError naming the file and place of a fault. With a cache
  // folder, the painted atlas is kept there by a hash of the recipes and the
  // painter: a file that does not match or cannot be trusted is painted anew
  // and rewritten (engine/base/cache_file.h).
  static std::unique_ptr<SpriteAtlas> Load(const std::filesystem::path& file,
                                           const std::filesystem::path& cache_folder = {});
  explicit SpriteAtlas(const std::vector<SpriteRecipe>& recipes, const std::string& file = "sprites");

  Sprite* Find(std::string_view name);
  const std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& sprites() const { return sprites_; }
  int width() const { return image_->width(); }
  int height() const { return image_->height(); }
  const std::vector<std::uint8_t>& pixels() const { return image_->data(); }
  TextureId texture() { return image_->Id(); }
  // Whether the pixels came from the cache rather than the painter.
  bool fromCache() const { return from_cache_; }

 private:
  struct Unpainted {};
  // Packs the sprites; the atlas stays blank until painted.
  SpriteAtlas(const std::vector<SpriteRecipe>& recipes, const std::string& file, Unpainted);
  void Paint(const std::vector<SpriteRecipe>& recipes);

  std::vector<std::unique_ptr<SpriteData>> data_;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
  std::unique_ptr<LazyTexture> image_;
  bool from_cache_ = false;
};

// The atlas content names sprites from; null when none is installed.
SpriteAtlas* InstalledSprites();
void InstallSprites(std::unique_ptr<SpriteAtlas> atlas);

}  // namespace engine
