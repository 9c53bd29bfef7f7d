/*
 * Loads the animator controllers of a folder, keeps them by name and answers lookups for
 * controllers and their clips. Load builds data, controller and clips for each file, and
 * InstallAnimatorControllers then puts the library in a slot of the current Services. The free
 * Find functions read that slot and give null, or an empty list, while it is empty.
 */
#include "engine/animation/controller_library.h"

#include <algorithm>
#include <vector>

#include "engine/animation/controller_reader.h"
#include "engine/base/services.h"
#include "engine/core/content/json_file.h"
#include "engine/core/content/library.h"

namespace engine {

namespace {
std::unique_ptr<AnimatorControllerLibrary>& Installed() {
  return Services::Current().Get<std::unique_ptr<AnimatorControllerLibrary>>();
}

// The initialiser runs for its side effect: it registers both asset kinds with a lookup by name
// and a way back from the object to its name.
[[maybe_unused]] const bool kControllerAssets = [] {
  RegisterAssetKind(
      "AnimatorController",
      AssetKind{[](std::string_view name) -> const void* { return FindAnimatorController(name); },
                [](const void* controller) {
                  return static_cast<const AnimatorController*>(controller)->name();
                }});
  RegisterAssetKind(
      "AnimationClip",
      AssetKind{[](std::string_view name) -> const void* { return FindAnimationClip(name); },
                [](const void* clip) { return static_cast<const AnimationClip*>(clip)->name(); }});
  return true;
}();

// Layers may repeat a state name. The first one met makes the clip and later ones share it.
std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> ClipsOf(
    const AnimatorController& controller) {
  std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> clips;
  for (const LayerDef& layer : controller.data().layers) {
    for (const StateDef& state : layer.states) {
      if (!clips.contains(state.name))
        clips.emplace(state.name, std::make_unique<AnimationClip>(controller, state.name));
    }
  }
  return clips;
}
}  // namespace

std::unique_ptr<AnimatorControllerLibrary> AnimatorControllerLibrary::Load(
    const std::filesystem::path& folder) {
  auto library = std::make_unique<AnimatorControllerLibrary>();
  for (const FolderFile& file : JsonFilesIn(folder, "animators")) {
    // Held on the heap so that its address stays the same when the entry moves into the map, since
    // the controller is built from this object.
    auto data = std::make_unique<ControllerData>(
        ReadController(LoadJsonFile(file.path, file.shown_name), file.name, file.shown_name));
    auto controller = std::make_unique<AnimatorController>(*data);
    auto clips = ClipsOf(*controller);
    library->controllers_.emplace(file.name, Entry{std::move(data), std::move(controller), std::move(clips)});
  }
  return library;
}

AnimatorController* AnimatorControllerLibrary::Find(std::string_view name) const {
  auto it = controllers_.find(name);
  return it == controllers_.end() ? nullptr : it->second.controller.get();
}

// Controller names may hold folders, state names may not: the state follows the last "/".
AnimationClip* AnimatorControllerLibrary::FindClip(std::string_view name) const {
  // For "enemies/boss/Run" the controller is "enemies/boss" and the state "Run"; a name without a
  // slash finds nothing.
  const std::size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) return nullptr;
  auto controller = controllers_.find(name.substr(0, slash));
  if (controller == controllers_.end()) return nullptr;
  const auto& clips = controller->second.clips;
  auto clip = clips.find(name.substr(slash + 1));
  return clip == clips.end() ? nullptr : clip->second.get();
}

std::vector<const ControllerData*> AnimatorControllerLibrary::All() const {
  std::vector<const ControllerData*> all;
  for (const auto& [name, entry] : controllers_) all.push_back(entry.data.get());
  return all;
}

void InstallAnimatorControllers(std::unique_ptr<AnimatorControllerLibrary> library) {
  // Destroys the library installed before, and with it every controller and clip pointer obtained
  // from there.
  Installed() = std::move(library);
}

AnimatorController* FindAnimatorController(std::string_view name) {
  return Installed() ? Installed()->Find(name) : nullptr;
}

AnimationClip* FindAnimationClip(std::string_view name) {
  return Installed() ? Installed()->FindClip(name) : nullptr;
}

std::vector<const ControllerData*> AllAnimatorControllers() {
  return Installed() ? Installed()->All() : std::vector<const ControllerData*>{};
}

}  // namespace engine

const std::string& AnimatorController::name() const { return data_->name; }
