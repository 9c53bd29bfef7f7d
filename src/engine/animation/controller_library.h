#pragma once
// The game's animator controllers: every content/animators/**/NAME.json,
// read and validated when the program starts, alive for the whole run.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/controller_data.h"

namespace engine {

class AnimatorControllerLibrary {
 public:
  // Reads every controller under `folder` (none when it does not exist),
  // named by its path there without ".json"; throws a ContentError for the
  // first fault, naming the file ("animators/NAME.json") and the place.
  static std::unique_ptr<AnimatorControllerLibrary> Load(const std::filesystem::path& folder);

  AnimatorController* Find(std::string_view name) const;
  // "controller/State": a state of a layer of that controller, or null.
  AnimationClip* FindClip(std::string_view name) const;
  // Every controller, by name.
  std::vector<const ControllerData*> All() const;

 private:
  struct Entry {
    std::unique_ptr<ControllerData> data;
    std::unique_ptr<AnimatorController> controller;
    // One per state name, whatever layer holds it.
    std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> clips;
  };
  std::map<std::string, Entry, std::less<>> controllers_;
};

// The library that "AnimatorController" fields name; without one, none.
void InstallAnimatorControllers(std::unique_ptr<AnimatorControllerLibrary> library);
AnimatorController* FindAnimatorController(std::string_view name);
AnimationClip* FindAnimationClip(std::string_view name);
std::vector<const ControllerData*> AllAnimatorControllers();

}  // namespace engine
