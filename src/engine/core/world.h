#pragma once
// The live world: every scene object, the hooks in the engine's frame order,
// activation, destruction, scenes of the build list, and the frame schedule
// (engine/core/frame_schedule.h) whose stages facilities set their work in.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/frame_schedule.h"
#include "engine/core/scheduler.h"
#include "platform/game_object.h"
#include "platform/scenes.h"

namespace engine {

struct ComponentState;
struct TypeInfo;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the platform's static functions act on.
  static World* Current();
  static void MakeCurrent(World* world);

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Scheduler& scheduler() { return scheduler_; }

  // Building: objects and components without hooks, until Activate(root).
  GameObject& NewObject(std::string name, Transform* parent = nullptr);
  Component& AttachComponent(GameObject& object, std::unique_ptr<Component> component,
                             const TypeInfo* type);
  // Runs created/enabled hooks for everything under root that became active.
  void Activate(GameObject& root);
  // The object's own flag only; activation waits for Activate().
  void SetActiveWhileBuilding(GameObject& object, bool active);

  GameObject& CreateObject(std::string name);
  void SetActive(GameObject& object, bool active);
  void SetEnabled(Component& component, bool enabled);
  // Moves `child` under `parent` (null: among the roots) in the hierarchy;
  // false when nothing moved (logged when it would make a loop). Placement
  // and activation are the caller's to bring up to date.
  bool Reparent(Transform& child, Transform* parent);
  void SetSiblingIndex(Transform& child, int index);
  void Destroy(Object& target, float delay);
  void DestroyNow(Object& target);
  void KeepAlive(GameObject& object);
  void QueueStart(Component& component);

  const std::vector<GameObject*>& roots() const { return roots_; }
  // "Root/Child" from any root object (active or not); null when absent.
  GameObject* FindPath(std::string_view path) const;
  std::size_t objectCount() const { return objects_.size(); }

  // Scenes. The builder replaces the current scene's objects by scene `index`.
  using SceneBuilder = std::function<void(World&, int index)>;
  void SetBuildList(std::vector<std::string> scene_names, SceneBuilder builder);
  const std::vector<std::string>& buildList() const { return build_list_; }
  const std::string& sceneName() const { return scene_name_; }
  // Counts the scenes built so far: what was derived from the last one is stale.
  int sceneGeneration() const { return scene_generation_; }
  int sceneIndex() const { return scene_index_; }
  int BuildIndexOf(std::string_view name) const;
  std::shared_ptr<SceneLoad> RequestLoad(int index);
  // Tears the current scene down and builds `index` at once (start-up only).
  void LoadNow(int index);
  // Called when a scene has become the active one.
  std::function<void(const std::string& name, int index)> on_scene_active;

  // Contact hooks of every component on `target`, disabled ones included (the
  // physics system calls these after each step).
  void SendContactBegin(GameObject& target, const Collision& collision);
  void SendContactStay(GameObject& target, const Collision& collision);
  void SendTriggerEnter(GameObject& target, Collider& other);

  // The work of a facility's stage, replacing what was there (empty: none).
  // A stage the world runs itself is not the facility's to set: that throws.
  void SetStage(Stage stage, std::function<void()> work);
  // One frame, stage by stage as the frame schedule lists them.
  void RunFrame(double unscaled_delta);
  // Told each stage's steady-clock seconds as it ends, while set (a fixed-step
  // stage once per step); unset, stages are not timed.
  using StageTimer = std::function<void(Stage stage, double seconds)>;
  void SetStageTimer(StageTimer timer) { stage_timer_ = std::move(timer); }
  // Tears down every object with its hooks (end of the run).
  void Shutdown();

 private:
  void RefreshActivation(GameObject& object);
  void Enable(Component& c);
  void Disable(Component& c);
  void TearDown(GameObject& object);
  void TearDown(Component& component);
  void Bury(GameObject& object);
  void RunStage(const StageRow& row);
  void RunFixedSteps();
  void RunStarts();
  // Calls `hook` on every live started component of `hooks`; a component
  // whose `wants` flag the call cleared leaves the list.
  void RunHooks(std::vector<ComponentState*>& hooks, const char* name, void (Component::*hook)(),
                bool ComponentState::*wants);
  void ProcessDestroyQueue();
  void FreeGraveyard();
  void CompletePendingLoad();
  void ReplaceScene(int index);
  void RemoveRoot(GameObject& object);

  Clock clock_;
  Scheduler scheduler_{clock_};
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;

  // States, not components: the loops read the lifecycle flags of every
  // component every frame, and the flags live in the state.
  std::vector<ComponentState*> fixed_hooks_;
  std::vector<ComponentState*> frame_hooks_;
  std::vector<ComponentState*> late_hooks_;
  std::vector<Handle<Component>> start_queue_;
  std::vector<Handle<Object>> destroy_queue_;
  std::vector<std::unique_ptr<GameObject>> dead_objects_;
  std::vector<std::unique_ptr<Component>> dead_components_;
  bool hooks_need_compaction_ = false;

  std::function<void()> stages_[static_cast<int>(Stage::kCount)];
  StageTimer stage_timer_;

  std::vector<std::string> build_list_;
  SceneBuilder scene_builder_;
  std::string scene_name_;
  int scene_index_ = -1;
  int scene_generation_ = 0;
  struct PendingLoad {
    int index;
    std::shared_ptr<SceneLoad> progress;
  };
  std::vector<PendingLoad> pending_loads_;
};

}  // namespace engine
