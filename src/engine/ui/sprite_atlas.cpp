/*
 * Turns sprite recipes into one shared texture and answers lookups by name. Load reads the
 * recipes, packs them and hashes recipes, painter and layout into a cache key; a hit copies the
 * stored pixels in, a miss runs Paint and stores the result. Packing comes first in both cases,
 * because the positions are part of the key and the sprites need their UVs either way. Once
 * InstallSprites takes an atlas, assets of kind "Sprite" resolve through its Find.
 */
#include "engine/ui/sprite_atlas.h"

#include <stb/stb_rect_pack.h>

#include <cstring>

#include "engine/base/cache_file.h"
#include "engine/base/content_error.h"
#include "engine/base/parallel_for.h"
#include "engine/base/services.h"
#include "engine/core/content/json_file.h"
#include "engine/core/content/library.h"
#include "engine/ui/sprite_raster.h"

const std::string& Sprite::name() const { return data().name; }
Vector2 Sprite::size() const { return {static_cast<float>(data().width), static_cast<float>(data().height)}; }

namespace engine {
namespace {

// Also the row stride, in pixels, when Paint copies into the image.
constexpr int kAtlasWidth = 1024;
// Last height Pack tries. Its error text spells out both limits, so they change together.
constexpr int kMaxAtlasHeight = 4096;
// Transparent space around each sprite, so filtering never reads a neighbour.
constexpr int kPadding = 2;

// Returns the slot itself, so InstallSprites can replace the atlas that later lookups see. It
// belongs to the current Services rather than to a global.
std::unique_ptr<SpriteAtlas>& Installed() { return Services::Current().Get<std::unique_ptr<SpriteAtlas>>(); }

// Registers during static initialisation. The lookup asks for the installed atlas on each call, so
// an atlas installed or replaced later is still found; with none installed, names resolve to null.
[[maybe_unused]] const bool kSpriteAssets = [] {
  RegisterAssetKind("Sprite", AssetKind{
      [](std::string_view name) -> const void* { return Installed() ? Installed()->Find(name) : nullptr; },
      [](const void* sprite) { return static_cast<const Sprite*>(sprite)->name(); }});
  return true;
}();

// Packs into the atlas width, doubling the height until everything fits.
std::vector<stbrp_rect> Pack(const std::vector<SpriteRecipe>& recipes, int& height, const std::string& file) {
  std::vector<stbrp_rect> rects(recipes.size());
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    rects[i].id = static_cast<int>(i);
    // A 20-pixel side reserves 24, so sprites packed side by side stay at least four pixels apart.
    rects[i].w = recipes[i].width + 2 * kPadding;
    rects[i].h = recipes[i].height + 2 * kPadding;
  }
  // As many nodes as the atlas has columns, so a failed attempt means too little height, not too
  // few nodes.
  std::vector<stbrp_node> nodes(kAtlasWidth);
  // Each attempt starts from an empty target and overwrites the positions of the failed one: 256,
  // 512, 1024, 2048, then 4096.
  for (height = 256; height <= kMaxAtlasHeight; height *= 2) {
    stbrp_context context;
    stbrp_init_target(&context, kAtlasWidth, height, nodes.data(), static_cast<int>(nodes.size()));
    if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return rects;
  }
  throw ContentError(file, "sprites", "the sprites do not fit in a 1024 × 4096 atlas");
}

// Bumped whenever the same recipes and layout make other pixels or the file
// changes its layout.
constexpr std::uint32_t kFileVersion = 1;

// Every kind of shape and option, painted into the key: a change to how
// recipes are read or painted makes other pixels here, so no atlas painted
// before it is trusted even if the painter's version was not bumped.
constexpr const char* kPainterProbe = R"({"sprites": {"probe": {"size": [20, 20], "shapes": [
  {"type": "circle", "center": [10, 10], "radius": 7, "color": "#F2C14E80"},
  {"type": "rect", "center": [10, 10], "size": [12, 6], "radius": 2, "rotate": 30, "stroke": 2},
  {"type": "segment", "from": [2, 3], "to": [17, 15], "width": 3, "color": "red"},
  {"type": "polygon", "points": [[3, 17], [9, 12], [4, 9]]},
  {"type": "star", "center": [14, 6], "radius": 5, "inner": 2, "points": 5, "rotate": 10},
  {"type": "arc", "center": [10, 10], "radius": 8, "width": 2, "from": 20, "to": 200, "cut": true},
  {"type": "circle", "center": [10, 15], "radius": 1.5, "repeat": 3}]}}})";

// The recipes as read, the painter and where each sprite sits.
std::uint64_t AtlasKey(const nlohmann::json& document, const SpriteAtlas& atlas) {
  CacheHash hash;
  hash.Value(kFileVersion);
  hash.Value(kSpritePainterVersion);
  for (const SpriteRecipe& probe : ReadSpriteRecipes(nlohmann::json::parse(kPainterProbe), "probe")) {
    const std::vector<std::uint8_t> painted = PaintSprite(probe);
    hash.Bytes(painted.data(), painted.size());
  }
  // The parsed document is dumped, not the file's text, so a change in whitespace alone keeps the
  // key.
  const std::string recipes = document.dump();
  hash.Bytes(recipes.data(), recipes.size());
  hash.Value(atlas.width());
  hash.Value(atlas.height());
  // The cache holds the whole image, so a sprite that moves must change the key or its UVs would
  // point at old pixels.
  for (const auto& [name, sprite] : atlas.sprites()) {
    const SpriteData& d = sprite->data();
    hash.Bytes(name.data(), name.size());
    for (const int v : {d.width, d.height, d.atlas_x, d.atlas_y}) hash.Value(v);
  }
  return hash.value();
}

}  // namespace

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& file,
                                               const std::filesystem::path& cache_folder) {
  const std::string name = file.filename().string();
  const nlohmann::json document = LoadJsonFile(file, name);
  const std::vector<SpriteRecipe> recipes = ReadSpriteRecipes(document, name);
  // The constructor is private, which rules out make_unique here.
  std::unique_ptr<SpriteAtlas> atlas(new SpriteAtlas(recipes, name, Unpainted{}));
  CacheFolder cache(cache_folder, {{'S', 'S', 'P', 'R'}, kFileVersion, ".atlas", "Sprites"});
  const std::uint64_t key = AtlasKey(document, *atlas);
  const std::size_t size = atlas->image_->data().size();
  // The size check keeps the copy below from reading past a shorter entry; a mismatch is painted
  // like a miss.
  if (const auto cached = cache.Load(key); cached && cached->size() == size) {
    std::memcpy(atlas->image_->pixels(), cached->data(), size);
    atlas->from_cache_ = true;
  } else {
    atlas->Paint(recipes);
    cache.Store(key, atlas->image_->data());
  }
  return atlas;
}

// Packs and paints directly, without the cache, so fromCache() stays false.
SpriteAtlas::SpriteAtlas(const std::vector<SpriteRecipe>& recipes, const std::string& file)
    : SpriteAtlas(recipes, file, Unpainted{}) {
  Paint(recipes);
}

SpriteAtlas::SpriteAtlas(const std::vector<SpriteRecipe>& recipes, const std::string& file, Unpainted) {
  int height = 0;
  const std::vector<stbrp_rect> rects = Pack(recipes, height, file);
  image_ = std::make_unique<LazyTexture>(kAtlasWidth, height);
  const float w = static_cast<float>(kAtlasWidth), h = static_cast<float>(height);
  data_.resize(recipes.size());
  for (const stbrp_rect& rect : rects) {
    // The id set in Pack leads back to the recipe, so the result doesn't depend on the order of
    // the rectangles.
    const SpriteRecipe& recipe = recipes[static_cast<std::size_t>(rect.id)];
    auto data = std::make_unique<SpriteData>();
    data->name = recipe.name;
    data->width = recipe.width;
    data->height = recipe.height;
    data->atlas_x = rect.x + kPadding;
    data->atlas_y = rect.y + kPadding;
    // Image rows run downwards, so the lower edge has the larger v. A 20 × 20 sprite at (2, 2) in
    // a 1024 × 256 atlas gets 2/1024, 22/256, 22/1024, 2/256.
    data->uv = {static_cast<float>(data->atlas_x) / w, static_cast<float>(data->atlas_y + recipe.height) / h,
                static_cast<float>(data->atlas_x + recipe.width) / w, static_cast<float>(data->atlas_y) / h};
    data->border = recipe.border;
    data->atlas = this;
    sprites_.emplace(recipe.name, std::make_unique<Sprite>(*data));
    // Moving the pointer leaves the SpriteData at the address the Sprite was built from. The slot
    // matches the recipe's index, which Paint relies on.
    data_[static_cast<std::size_t>(rect.id)] = std::move(data);
  }
}

void SpriteAtlas::Paint(const std::vector<SpriteRecipe>& recipes) {
  std::uint8_t* atlas = image_->pixels();
  const std::size_t pixels = image_->data().size() / 4;
  // Whitens the colour and leaves alpha alone, so filtering into the padding doesn't darken a
  // sprite's edge.
  for (std::size_t i = 0; i < pixels; ++i) atlas[i * 4] = atlas[i * 4 + 1] = atlas[i * 4 + 2] = 255;
  // Packed rectangles don't overlap and each index writes its own, so the workers need no lock.
  // The recipes must be in the order the constructor saw.
  ParallelFor(recipes.size(), [&](std::size_t i) {
    const SpriteRecipe& recipe = recipes[i];
    const SpriteData& data = *data_[i];
    const std::vector<std::uint8_t> painted = PaintSprite(recipe);
    for (int row = 0; row < recipe.height; ++row) {
      std::memcpy(atlas + (static_cast<std::size_t>(data.atlas_y + row) * kAtlasWidth + data.atlas_x) * 4,
                  painted.data() + static_cast<std::size_t>(row) * recipe.width * 4,
                  static_cast<std::size_t>(recipe.width) * 4);
    }
  });
}

Sprite* SpriteAtlas::Find(std::string_view name) {
  const auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second.get();
}

SpriteAtlas* InstalledSprites() { return Installed().get(); }
// Takes ownership and destroys the atlas installed before, so pointers its Find returned end here.
void InstallSprites(std::unique_ptr<SpriteAtlas> atlas) { Installed() = std::move(atlas); }

}  // namespace engine
