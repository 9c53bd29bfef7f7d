#pragma once
// Scenes of the build list (Splash = 0, MainMenu = 1, the menus, GamePlay).
// Loading is asynchronous: the new scene replaces the current one on a later
// frame, never inside the call.
#include <memory>
#include <string>
#include <string_view>

namespace engine {
struct SceneLoadState;
}

// Progress of one scene load; shared by the loader and whoever asked.
class SceneLoad {
 public:
  SceneLoad();
  ~SceneLoad();

  float progress() const;
  bool isDone() const;

  // The engine's side of this load, of a type only the engine defines.
  engine::SceneLoadState& engineState() const { return *engine_state_; }

 private:
  std::unique_ptr<engine::SceneLoadState> engine_state_;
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
