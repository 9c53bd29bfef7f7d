/*
 * Looks up and requests scenes by name or build index through the current World, and reports what
 * is active. A load request only queues work: the World swaps scenes later, in its own stage, and
 * then sets the done flag that the returned SceneLoad shares.
 */
#include "engine/core/object_states.h"
#include "engine/core/world.h"
#include "platform/log.h"
#include "platform/scenes.h"

namespace {
engine::World& TheWorld() { return *engine::World::Current(); }
}  // namespace

SceneLoad::SceneLoad() : engine_state_(std::make_unique<engine::SceneLoadState>()) {}
SceneLoad::~SceneLoad() = default;
// Only two values occur, 0.9 while the request waits and 1 once the new scene is built, so it
// can't drive a smooth bar.
float SceneLoad::progress() const { return engine_state_->done ? 1.0f : 0.9f; }
bool SceneLoad::isDone() const { return engine_state_->done; }

std::string SceneManager::activeSceneName() { return TheWorld().sceneName(); }
int SceneManager::activeSceneBuildIndex() { return TheWorld().sceneIndex(); }
int SceneManager::sceneCountInBuildList() {
  return static_cast<int>(TheWorld().buildList().size());
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  const int index = TheWorld().BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + std::string(name) + "' is not in the build list; staying in '" +
               TheWorld().sceneName() + "'");
    return nullptr;
  }
  return TheWorld().RequestLoad(index);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  // RequestLoad does the range check and gives null for a bad index, so this overload only adds
  // the message.
  auto load = TheWorld().RequestLoad(buildIndex);
  if (!load) {
    Log::Error("Scene " + std::to_string(buildIndex) + " is not in the build list; staying in '" +
               TheWorld().sceneName() + "'");
  }
  return load;
}
