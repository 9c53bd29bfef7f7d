// Materials: engine-owned, alive for the run; the named ones come from content.
#include <deque>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/base/content_error.h"
#include "engine/base/json_text.h"
#include "engine/core/content/field_io.h"
#include "engine/core/content/json_file.h"
#include "engine/core/content/library.h"
#include "engine/render/material_library.h"
#include "engine/render/texture_patterns.h"
#include "platform/log.h"

namespace {

constexpr std::string_view kStandard = "Standard";

// Owns what both Create functions make. Nothing is taken out, and each material has its own heap
// allocation that stays put as the deque grows, so the raw pointers handed out last for the run.
// Being a function's static, it is ready even if another static initialiser asks first.
std::deque<std::unique_ptr<Material>>& AllMaterials() {
  static std::deque<std::unique_ptr<Material>> materials;
  return materials;
}

// Points into AllMaterials without owning. Only LoadMaterials fills it, so giving a created
// material a name does not make Find return it.
std::map<std::string, Material*, std::less<>>& Named() {
  static std::map<std::string, Material*, std::less<>> named;
  return named;
}

// Initialised for its side effect: it registers how "Material" assets turn from a name into a
// pointer and back. An unknown name gives null, straight from Find.
[[maybe_unused]] const bool kMaterialAssets = [] {
  engine::RegisterAssetKind("Material", engine::AssetKind{
      [](std::string_view name) -> const void* { return Material::Find(name); },
      [](const void* material) { return static_cast<const Material*>(material)->name(); }});
  return true;
}();

Material* Keep(std::unique_ptr<Material> material) {
  AllMaterials().push_back(std::move(material));
  return AllMaterials().back().get();
}

}  // namespace

// An unknown shader name is logged and otherwise ignored; the caller still gets a material, not
// null.
Material* Material::Create(std::string_view shader) {
  if (shader != kStandard)
    Log::Error("No shader named '" + std::string(shader) + "'; the material uses Standard");
  return Keep(std::unique_ptr<Material>(new Material()));
}

// The copy is a separate object and is not entered in Named, so Find keeps returning the one from
// content.
Material* Material::Create(const Material& source) { return Keep(std::unique_ptr<Material>(new Material(source))); }

Material* Material::Find(std::string_view name) {
  auto it = Named().find(name);
  return it == Named().end() ? nullptr : it->second;
}

const std::string& Material::shaderName() const {
  static const std::string standard(kStandard);
  return standard;
}

// An empty pattern clears the texture. An unknown one is logged and the previous texture stays.
void Material::setTexture(std::string_view pattern) {
  if (!pattern.empty() && !engine::IsPattern(pattern)) {
    Log::Error("No texture pattern named '" + std::string(pattern) + "' for material " + name_);
    return;
  }
  texture_ = std::string(pattern);
}

namespace engine {

namespace {

// The check must come first, because operator[] on a const json object may not be given a missing
// key. The result refers into `entry` and is valid only as long as that document.
const nlohmann::json& Required(const nlohmann::json& entry, const char* key, const std::string& file,
                               const std::string& place) {
  if (!entry.contains(key)) throw ContentError(file, place, std::string("missing \"") + key + "\"");
  return entry[key];
}

Color ReadColour(const nlohmann::json& value, const ReadContext& ctx, const std::string& place) {
  Color color;
  ReadValue(value, FieldTypeOf<Color>::Get(), &color, ctx, place);
  return color;
}

}  // namespace

// Builds the whole set in `loaded` and publishes it in the last step, so a throw for a malformed
// entry leaves the earlier names in place.
void LoadMaterials(const std::filesystem::path& path) {
  const std::string file = path.filename().string();
  const nlohmann::json doc = LoadJsonFile(path, file);
  if (!doc.is_object()) throw ContentError(file, "", "expected an object of materials by name");
  const ReadContext ctx{file, {}};
  std::map<std::string, Material*, std::less<>> loaded;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& name = it.key();
    const nlohmann::json& entry = it.value();
    if (!entry.is_object()) throw ContentError(file, name, "expected an object");
    // Without this a misspelt optional key, such as "tilling", would pass unnoticed, since
    // optional keys are only looked for by name.
    RequireKnownKeys(entry, {"shader", "color", "texture", "tiling", "emission"}, file, name);
    const nlohmann::json& shader = Required(entry, "shader", file, name);
    if (shader != kStandard) throw ContentError(file, name + ".shader", "the only shader is \"Standard\"");
    Material* material = Material::Create(kStandard);
    material->setName(name);
    material->setColor(ReadColour(Required(entry, "color", file, name), ctx, name + ".color"));
    if (entry.contains("emission")) material->setEmissionColor(ReadColour(entry["emission"], ctx, name + ".emission"));
    if (entry.contains("texture")) {
      const nlohmann::json& texture = entry["texture"];
      // Tested here because setTexture would only log a bad name, while a load has to stop. The
      // type test goes first, as get<std::string> on another type throws an error without the file
      // and place.
      if (!texture.is_string() || !IsPattern(texture.get<std::string>()))
        throw ContentError(file, name + ".texture", "expected a pattern name, found " + Excerpt(texture));
      material->setTexture(texture.get<std::string>());
    }
    if (entry.contains("tiling")) {
      const nlohmann::json& tiling = entry["tiling"];
      if (!tiling.is_number() || tiling.get<float>() <= 0.0f)
        throw ContentError(file, name + ".tiling", "expected a positive number, found " + Excerpt(tiling));
      material->setTextureTiling(tiling.get<float>());
    }
    loaded[name] = material;
  }
  // Swaps the names, not the materials: a pointer found before a reload stays valid but keeps its
  // old settings until it is looked up again.
  Named() = std::move(loaded);
}

// Made on the first call and shared afterwards, so a change through the reference shows wherever
// the fallback is drawn. It is not in Named, so content may have its own "Default".
Material& DefaultMaterial() {
  static Material* fallback = [] {
    Material* m = Material::Create(kStandard);
    m->setName("Default");
    m->setColor(Color{0.78f, 0.78f, 0.76f, 1.0f});
    return m;
  }();
  return *fallback;
}

}  // namespace engine
