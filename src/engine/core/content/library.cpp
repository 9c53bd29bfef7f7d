/*
 * Loads a content folder into memory, looks up its templates and tries out all of its content
 * before use. The constructor reads build.json, then the listed scenes, the templates and last the
 * services, which are picked from the templates. Validate builds everything in a scratch world,
 * while BuildScene builds one scene in a live world and activates it. The installed library is
 * kept in the current Services; the table of asset kinds is shared by the whole process.
 */
#include "engine/core/content/library.h"

#include <algorithm>

#include "engine/base/content_error.h"
#include "engine/base/json_text.h"
#include "engine/base/services.h"
#include "engine/core/content/builder.h"
#include "engine/core/content/json_file.h"
#include "engine/core/shared_names.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// A static inside a function is made on first use, so registrations that run during static
// initialisation work whichever source file comes first. std::less<> lets find take a string_view
// without building a string.
std::map<std::string, AssetKind, std::less<>>& AssetKinds() {
  static std::map<std::string, AssetKind, std::less<>> kinds;
  return kinds;
}

std::unique_ptr<ContentLibrary>& Installed() { return Services::Current().Get<std::unique_ptr<ContentLibrary>>(); }

// The library whose templates "Template" fields name: the one being
// validated while it is, otherwise the installed one.
const ContentLibrary* g_reading = nullptr;

const ContentLibrary* ReadingLibrary() { return g_reading ? g_reading : Installed().get(); }

// The initialiser is there for its side effect, registering the "Template" kind at start-up; the
// value itself is not read.
[[maybe_unused]] const bool kTemplateAssets = [] {
  RegisterAssetKind("Template", AssetKind{
      [](std::string_view name) -> const void* {
        // The library is chosen at each lookup, not at registration, when none is installed yet.
        const ContentLibrary* library = ReadingLibrary();
        return library ? library->FindTemplate(name) : nullptr;
      },
      [](const void* asset) { return static_cast<const Template*>(asset)->name(); }});
  return true;
}();
}  // namespace

// Registering a kind a second time replaces the first entry.
void RegisterAssetKind(const std::string& kind, AssetKind assets) {
  AssetKinds()[kind] = std::move(assets);
}

const AssetKind* FindAssetKind(std::string_view kind) {
  auto it = AssetKinds().find(kind);
  return it == AssetKinds().end() ? nullptr : &it->second;
}

ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {
  const std::string build_file = "build.json";
  const nlohmann::json build = LoadJsonFile(root_ / build_file, build_file);
  if (!build.is_object()) throw ContentError(build_file, "", "the build list is a JSON object");
  RequireKnownKeys(build, {"scenes", "services"}, build_file, "");
  // Presence is tested first because build is const, and operator[] must not be given a missing
  // key there.
  if (!build.contains("scenes") || !build["scenes"].is_array() || build["scenes"].empty())
    throw ContentError(build_file, "scenes", "expected a list of scene names");
  for (std::size_t i = 0; i < build["scenes"].size(); ++i) {
    const nlohmann::json& name = build["scenes"][i];
    const std::string place = "scenes[" + std::to_string(i) + "]";
    if (!name.is_string()) throw ContentError(build_file, place, "a scene is named by a text");
    const std::string scene = name.get<std::string>();
    if (std::find(build_list_.begin(), build_list_.end(), scene) != build_list_.end())
      throw ContentError(build_file, place, "scene '" + scene + "' is listed twice");
    // build_list_ and scenes_ grow together, so an index means the same scene in both.
    build_list_.push_back(scene);
    const std::string file = "scenes/" + scene + ".json";
    scenes_.push_back(ObjectSource{file, LoadJsonFile(root_ / file, file)});
  }
  // Has to come before the services, whose names are looked up with FindTemplate.
  LoadTemplates();
  if (build.contains("services")) {
    const nlohmann::json& services = build["services"];
    if (!services.is_array()) throw ContentError(build_file, "services", "expected a list of template names");
    for (std::size_t i = 0; i < services.size(); ++i) {
      const std::string place = "services[" + std::to_string(i) + "]";
      // An entry that is not text and a name that is unknown both become null and share one fault.
      const Template* service = services[i].is_string() ? FindTemplate(services[i].get<std::string>()) : nullptr;
      if (!service) throw ContentError(build_file, place, "no template named " + Excerpt(services[i]));
      services_.push_back(service);
    }
  }
}

void ContentLibrary::LoadTemplates() {
  const std::filesystem::path folder = root_ / "templates";
  // A content folder without templates is allowed.
  if (!std::filesystem::is_directory(folder)) return;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::string name = std::filesystem::relative(path, folder).replace_extension().generic_string();
    const std::string file = "templates/" + name + ".json";
    auto source = std::make_unique<ObjectSource>(ObjectSource{file, LoadJsonFile(path, file)});
    if (!source->json.is_object()) throw ContentError(file, "", "a template is a JSON object");
    // The unique_ptr gives each source a fixed address, which its Template points to.
    template_sources_.emplace(name, std::move(source));
  }
  ResolveTemplateTags();
}

void ContentLibrary::ResolveTemplateTags() {
  // A template whose root is itself an instance takes its tag from there.
  for (const auto& [name, source] : template_sources_) {
    const nlohmann::json* root = &source->json;
    std::string tag = "Untagged";
    // Follows "template" from root to root until a tag turns up, so the nearest one wins: if a
    // names b and only b has "Enemy", a gets "Enemy" too. A chain that ends without a tag leaves
    // "Untagged". The bound stops templates that name each other in a circle; with two templates
    // the loop runs at most three times.
    for (std::size_t depth = 0; depth <= template_sources_.size(); ++depth) {
      if (root->contains("tag") && (*root)["tag"].is_string()) {
        tag = (*root)["tag"].get<std::string>();
        break;
      }
      if (!root->contains("template") || !(*root)["template"].is_string()) break;
      auto inner = template_sources_.find((*root)["template"].get<std::string>());
      if (inner == template_sources_.end()) break;
      root = &inner->second->json;
    }
    templates_.emplace(name, std::make_unique<Template>(name, tag, *source));
  }
}

const Template* ContentLibrary::FindTemplate(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.get();
}

// Tries out every template and scene by building it and applying its fields in a world that is
// thrown away afterwards. Nothing is activated here, and the checks at the end see the objects of
// all of them together.
void ContentLibrary::Validate() const {
  // While this lives, "Template" fields resolve in the library being checked instead of the
  // installed one. The destructor ends that even when a fault is thrown.
  struct Reading {
    explicit Reading(const ContentLibrary* library) { g_reading = library; }
    ~Reading() { g_reading = nullptr; }
  } reading(this);
  World scratch;
  Builder builder(scratch, *this);
  for (const auto& [name, original] : templates_) {
    builder.BuildTemplate(*original, nullptr);
    builder.ApplyFields();
  }
  for (const ObjectSource& scene : scenes_) {
    builder.BuildScene(scene);
    builder.ApplyFields();
  }
  CheckSharedNames(builder.Built());
  RunContentChecks(builder.Built());
}

// InstallContent must have run first, as the pointer is used untested.
ContentLibrary& Content() { return *Installed(); }

void InstallContent(std::unique_ptr<ContentLibrary> library) { Installed() = std::move(library); }

void BuildScene(World& world, const ContentLibrary& library, int index) {
  Builder builder(world, library);
  const std::vector<GameObject*> roots = builder.BuildScene(library.scene(index));
  builder.ApplyFields();
  // Activating one root can run code that destroys another, so the roots are held by handles and
  // those that are gone are skipped.
  std::vector<Handle<GameObject>> handles(roots.begin(), roots.end());
  for (const Handle<GameObject>& root : handles) {
    if (root) world.Activate(*root);
  }
}

}  // namespace engine
