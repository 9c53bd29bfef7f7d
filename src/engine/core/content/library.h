#pragma once
// The game's content folder: the build list, scenes and object templates, all
// read and validated when the program starts, and the registry of asset kinds
// that fields may name (templates here; clips, sprites, ... by their modules).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/template.h"

namespace engine {

class World;

// One content file's object description (a template, or a scene's objects).
struct ObjectSource {
  std::string file;
  nlohmann::json json;
};

struct AssetKind {
  std::function<const void*(std::string_view name)> find;
  std::function<std::string(const void* asset)> name_of;
};
void RegisterAssetKind(const std::string& kind, AssetKind assets);
const AssetKind* FindAssetKind(std::string_view kind);

class ContentLibrary {
 public:
  // Reads build.json, every scene it lists and every template; throws a
  // ContentError for the first fault found, naming the file and place.
  explicit ContentLibrary(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  const std::vector<std::string>& buildList() const { return build_list_; }
  // The templates of the process-wide services (one root object each), which
  // the first scene places and a start in another scene creates first.
  const std::vector<const Template*>& services() const { return services_; }
  const Template* FindTemplate(std::string_view name) const;
  const ObjectSource& scene(int index) const { return scenes_.at(static_cast<std::size_t>(index)); }

  // Builds every scene and template into a scratch world to prove all of it
  // loads: types, fields, values and references; then checks the names code
  // declares against it (engine/core/shared_names.h).
  void Validate() const;

 private:
  void LoadTemplates();
  void ResolveTemplateTags();

  std::filesystem::path root_;
  std::vector<std::string> build_list_;
  std::vector<ObjectSource> scenes_;
  std::map<std::string, std::unique_ptr<ObjectSource>, std::less<>> template_sources_;
  std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
  std::vector<const Template*> services_;
};

// The library the running program uses (Instantiate, primitives, scene loads).
ContentLibrary& Content();
void InstallContent(std::unique_ptr<ContentLibrary> library);

// Builds scene `index` of the library into `world` and activates it.
void BuildScene(World& world, const ContentLibrary& library, int index);

}  // namespace engine
