#pragma once
// Scenes of the build list (Splash = 0, MainMenu = 1, the menus, GamePlay).
// Loading is asynchronous: the new scene replaces the current one on a later
// frame, never inside the call.
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class World;
}

// Progress of one scene load; shared by the loader and whoever asked.
class SceneLoad {
 public:
  float progress() const { return done_ ? 1.0f : 0.9f; }
  bool isDone() const { return done_; }

 private:
  friend class engine::World;
  bool done_ = false;
};

class SceneManager {
 public:
  static std::string activeSceneName();
  static int activeSceneBuildIndex();
  static int sceneCountInBuildList();
  // A scene that does not exist is reported in the log; the current scene stays
  // and the result is null.
  static std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
};
