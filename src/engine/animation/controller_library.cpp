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

[[maybe_unused]] const bool kControllerAssets = [] {
  RegisterAssetKind(
      "AnimatorController",
      AssetKind{[](std::string_view name) -> const void* { return FindAnimatorController(name); },
                [](const void* controller) {
                  return static_cast<const AnimatorController*>(controller)->name();
                }});
  return true;
}();
}  // namespace

std::unique_ptr<AnimatorControllerLibrary> AnimatorControllerLibrary::Load(
    const std::filesystem::path& folder) {
  auto library = std::make_unique<AnimatorControllerLibrary>();
  if (!std::filesystem::is_directory(folder)) return library;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::string name = std::filesystem::relative(path, folder).replace_extension().generic_string();
    const std::string file = "animators/" + name + ".json";
    auto data =
        std::make_unique<ControllerData>(ReadController(LoadJsonFile(path, file), name, file));
    auto controller = std::make_unique<AnimatorController>(*data);
    library->controllers_.emplace(std::move(name), Entry{std::move(data), std::move(controller)});
  }
  return library;
}

AnimatorController* AnimatorControllerLibrary::Find(std::string_view name) const {
  auto it = controllers_.find(name);
  return it == controllers_.end() ? nullptr : it->second.controller.get();
}

std::vector<const ControllerData*> AnimatorControllerLibrary::All() const {
  std::vector<const ControllerData*> all;
  for (const auto& [name, entry] : controllers_) all.push_back(entry.data.get());
  return all;
}

void InstallAnimatorControllers(std::unique_ptr<AnimatorControllerLibrary> library) {
  Installed() = std::move(library);
}

AnimatorController* FindAnimatorController(std::string_view name) {
  return Installed() ? Installed()->Find(name) : nullptr;
}

std::vector<const ControllerData*> AllAnimatorControllers() {
  return Installed() ? Installed()->All() : std::vector<const ControllerData*>{};
}

}  // namespace engine

const std::string& AnimatorController::name() const { return data_->name; }
