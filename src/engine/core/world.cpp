/*
 * Owns the game objects and drives their life: creation, activation, start, per-frame hooks,
 * destruction and scene changes. RunFrame advances the clock and walks the schedule table, whose
 * stages either belong to the World or are installed through SetStage. Hooks are arbitrary
 * component code that may change the lists being walked, so loops use copies, handles or indexes
 * and test state again after each call. Destruction has two phases: TearDown runs the hooks,
 * unlinks and moves ownership to the graveyard, and FreeGraveyard releases the memory later.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/base/services.h"
#include "engine/core/component_hooks.h"
#include "engine/core/hook_guard.h"
#include "engine/core/object_states.h"
#include "platform/log.h"
#include "platform/reflect.h"

namespace engine {

namespace {
struct CurrentWorld {
  World* world = nullptr;
};
World*& CurrentSlot() { return Services::Current().Get<CurrentWorld>().world; }
using Hooks = ComponentHooks;

std::string Describe(const Component& c) {
  const TypeInfo* type = c.reflectedType();
  return (type ? type->name : std::string("component")) + " on '" + c.gameObject().path() + "'";
}

template <class Fn>
void CallHook(Component& c, const char* hook, Fn&& fn) {
  // An exception ends only this hook; it is logged and the remaining components still get their
  // turn.
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in ") + hook + " of " + Describe(c) + ": " + e.what());
  } catch (...) {
    Log::Error(std::string("Exception in ") + hook + " of " + Describe(c));
  }
}

template <class T>
std::vector<T*> Snapshot(const std::vector<T*>& items) {
  // Returning by value copies the pointers, so a hook may add or remove items while the caller
  // walks the copy. The objects behind them outlive TearDown until the graveyard is freed.
  return items;
}
}  // namespace

World::World() {
  auto own = [this](Stage stage, std::function<void()> work) { stages_[static_cast<int>(stage)] = std::move(work); };
  own(Stage::SceneLoad, [this] { CompletePendingLoad(); });
  own(Stage::Starts, [this] { RunStarts(); });
  own(Stage::FixedSteps, [this] { RunFixedSteps(); });
  own(Stage::FixedHooks, [this] {
    RunHooks(fixed_hooks_, "OnFixedStep", &Hooks::OnFixedStep, &ComponentState::wants_fixed_step);
  });
  own(Stage::FrameHooks,
      [this] { RunHooks(frame_hooks_, "OnFrame", &Hooks::OnFrame, &ComponentState::wants_frame); });
  own(Stage::Sequences, [this] { scheduler_.RunDue(); });
  own(Stage::LateHooks, [this] {
    RunHooks(late_hooks_, "OnLateFrame", &Hooks::OnLateFrame, &ComponentState::wants_late_frame);
  });
  own(Stage::Destruction, [this] { ProcessDestroyQueue(); });
}

World::~World() {
  // Another World may have become current in the meantime; its slot must not be cleared.
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

World* World::Current() { return CurrentSlot(); }
void World::MakeCurrent(World* world) { CurrentSlot() = world; }

// --- building -------------------------------------------------------------

GameObject& World::NewObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(std::make_unique<GameObjectState>());
  GameObject& object = *owned;
  object.setName(std::move(name));
  object.engineState().world = this;
  // This must stay equal to the object's position in objects_, because Bury finds the owning
  // pointer by it.
  object.engineState().world_index = objects_.size();
  objects_.push_back(std::move(owned));
  // The transform goes on first: AttachComponent asks the object for it when any other component
  // is added.
  auto& transform = static_cast<Transform&>(
      AttachComponent(object, std::make_unique<Transform>(), FindType(typeid(Transform))));
  object.engineState().transform = &transform;
  if (parent) {
    transform.engineState().parent = parent;
    parent->engineState().children.push_back(&transform);
  } else {
    roots_.push_back(&object);
  }
  return object;
}

Component& World::AttachComponent(GameObject& object, std::unique_ptr<Component> component,
                                  const TypeInfo* type) {
  Component& c = *component;
  ComponentState& state = c.engineState();
  state.game_object = &object;
  // An object's own transform is its first component.
  auto* own_transform = dynamic_cast<Transform*>(&c);
  state.transform = own_transform ? own_transform : &object.transform();
  // Without a given type, the component's dynamic type is looked up.
  state.type = type ? type : FindType(typeid(c));
  object.engineState().components.push_back(std::move(component));
  if (!own_transform) {
    // Each component except a transform enters all three lists at first; RunHooks drops it from
    // those whose hook it turns out not to want.
    fixed_hooks_.push_back(&c.engineState());
    frame_hooks_.push_back(&c.engineState());
    late_hooks_.push_back(&c.engineState());
  }
  // On an inactive object OnCreated waits until RefreshActivation first switches the object on.
  if (object.activeInHierarchy()) {
    state.created = true;
    CallHook(c, "OnCreated", [&] { (c.*&Hooks::OnCreated)(); });
    if (state.enabled && !state.destroyed && object.activeInHierarchy()) Enable(c);
  }
  return c;
}

void World::Activate(GameObject& root) { RefreshActivation(root); }

void World::SetActiveWhileBuilding(GameObject& object, bool active) {
  // Sets only the flag and runs no hooks, so a tree can be put together first and brought to life
  // by one Activate on its root.
  object.engineState().active_self = active;
}

GameObject& World::CreateObject(std::string name) {
  GameObject& object = NewObject(std::move(name));
  Activate(object);
  return object;
}

// --- activation -------------------------------------------------------------

void World::RefreshActivation(GameObject& object) {
  GameObjectState& o = object.engineState();
  const Transform* parent = object.transform().parent();
  // An object is active only if its own flag and all its ancestors allow it: a child with
  // active_self set under an inactive parent stays off. If nothing changes, the subtree below is
  // left alone.
  const bool want =
      !o.destroyed && o.active_self && (!parent || parent->gameObject().activeInHierarchy());
  if (want == o.active_in_hierarchy) return;
  o.active_in_hierarchy = want;
  if (want) {
    // The size is read on each pass because a hook may attach more components, which can also move
    // the array.
    for (std::size_t i = 0; i < o.components.size(); ++i) {
      if (!o.active_in_hierarchy) return;  // a hook switched it off again
      Component& c = *o.components[i];
      ComponentState& state = c.engineState();
      if (state.destroyed) continue;
      if (!state.created) {
        // Set before the call, so a hook that leads back here can't trigger OnCreated twice.
        state.created = true;
        CallHook(c, "OnCreated", [&] { (c.*&Hooks::OnCreated)(); });
      }
      // OnCreated may have disabled, destroyed or already enabled the component, or switched off
      // the object, so all of it is tested again.
      if (o.active_in_hierarchy && state.enabled && !state.live && !state.destroyed) Enable(c);
    }
    if (!o.active_in_hierarchy) return;
  } else {
    for (std::size_t i = 0; i < o.components.size(); ++i) {
      Component& c = *o.components[i];
      if (c.engineState().live) Disable(c);
      // Sequences stop when the object goes inactive, even those of components that weren't live.
      // Pending named calls remain, and disabling just a component through SetEnabled leaves its
      // sequences running.
      scheduler_.StopAll(c);
    }
  }
  for (Transform* child : Snapshot(object.transform().engineState().children))
    RefreshActivation(child->gameObject());
}

void World::Enable(Component& c) {
  ComponentState& state = c.engineState();
  state.live = true;
  CallHook(c, "OnEnabled", [&] { (c.*&Hooks::OnEnabled)(); });
  // OnEnabled may have disabled the component again; then it isn't queued, and the next Enable
  // does so.
  if (state.live && !state.started) QueueStart(c);
}

void World::Disable(Component& c) {
  // Cleared before the hook, so a nested deactivation doesn't call OnDisabled a second time.
  c.engineState().live = false;
  CallHook(c, "OnDisabled", [&] { (c.*&Hooks::OnDisabled)(); });
}

void World::QueueStart(Component& c) {
  ComponentState& state = c.engineState();
  if (state.start_queued || state.started) return;
  state.start_queued = true;
  start_queue_.emplace_back(&c);
}

void World::SetActive(GameObject& object, bool active) {
  if (object.engineState().active_self == active) return;
  object.engineState().active_self = active;
  RefreshActivation(object);
}

void World::SetEnabled(Component& c, bool enabled) {
  ComponentState& state = c.engineState();
  if (state.enabled == enabled || dynamic_cast<Transform*>(&c)) return;
  state.enabled = enabled;
  // Before OnCreated only the flag changes; RefreshActivation reads it when the object becomes
  // active.
  if (!state.created || state.destroyed) return;
  if (enabled && c.gameObject().activeInHierarchy() && !state.live) Enable(c);
  if (!enabled && state.live) Disable(c);
}

// --- hierarchy --------------------------------------------------------------

void World::RemoveRoot(GameObject& object) { std::erase(roots_, &object); }

bool World::Reparent(Transform& child, Transform* parent) {
  TransformState& links = child.engineState();
  if (parent == links.parent) return false;
  // Hanging a transform below itself would close a loop, and walks up or down the tree would not
  // end.
  if (parent && (parent == &child || parent->IsChildOf(child))) {
    Log::Error("Cannot parent '" + child.gameObject().path() + "' under its own descendant");
    return false;
  }
  if (links.parent) std::erase(links.parent->engineState().children, &child);
  else RemoveRoot(child.gameObject());
  links.parent = parent;
  if (parent) {
    parent->engineState().children.push_back(&child);
    // ReplaceScene looks at this flag on roots only, so a child drops it and has to be marked
    // again if it becomes a root later.
    child.gameObject().engineState().kept_alive = false;
  } else {
    roots_.push_back(&child.gameObject());
  }
  // Only the links have changed by now. The caller still has to mark the pose as changed and
  // refresh activation, as Transform::SetParent does.
  return true;
}

void World::SetSiblingIndex(Transform& child, int index) {
  auto move_within = [&](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts positions after the removal: moving A in A, B, C to 2 gives B, C, A. Larger
    // values also mean the end, negative ones the front.
    const auto at = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(list.size()));
    list.insert(list.begin() + at, item);
  };
  if (Transform* parent = child.parent()) move_within(parent->engineState().children, &child);
  else move_within(roots_, &child.gameObject());
}

void World::KeepAlive(GameObject& object) {
  if (object.transform().parent()) {
    Log::Warning("Only root objects can be kept alive across scene loads: '" + object.path() + "'");
    return;
  }
  object.engineState().kept_alive = true;
}

GameObject* World::FindPath(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (GameObject* root : roots_) {
    if (root->engineState().destroyed || root->name() != first) continue;
    if (slash == std::string_view::npos) return root;
    // Roots may share a name, so a failed search below one goes on to the next.
    if (Transform* found = root->transform().Find(path.substr(slash + 1))) return &found->gameObject();
  }
  return nullptr;
}

// --- destruction --------------------------------------------------------------

void World::Destroy(Object& target, float delay) {
  if (delay > 0.0f) {
    // The target may be gone before the delay has passed; the handle then yields null and the
    // callback does nothing.
    Handle<Object> later(&target);
    scheduler_.After(WaitClock::Scaled, delay, [this, later] {
      if (Object* o = later.get()) Destroy(*o, 0.0f);
    });
    return;
  }
  if (auto* object = dynamic_cast<GameObject*>(&target)) {
    if (object->engineState().destroy_queued || object->engineState().destroyed) return;
    object->engineState().destroy_queued = true;
  } else if (dynamic_cast<Transform*>(&target)) {
    Log::Error("A transform cannot be destroyed; destroy its object instead");
    return;
  }
  // A component can be queued twice; the destroyed test in TearDown makes the second entry
  // harmless.
  destroy_queue_.emplace_back(&target);
}

void World::DestroyNow(Object& target) {
  if (auto* object = dynamic_cast<GameObject*>(&target)) {
    TearDown(*object);
  } else if (dynamic_cast<Transform*>(&target)) {
    Log::Error("A transform cannot be destroyed; destroy its object instead");
  } else if (auto* component = dynamic_cast<Component*>(&target)) {
    TearDown(*component);
  }
}

void World::TearDown(GameObject& object) {
  GameObjectState& o = object.engineState();
  if (o.destroyed) return;
  Transform& transform = object.transform();
  // Children go first, so a parent's OnDestroyed runs after those of its descendants.
  for (Transform* child : Snapshot(transform.engineState().children)) TearDown(child->gameObject());
  // Set before any hook of this object, so a hook that destroys it again returns at the check
  // above.
  o.destroyed = true;
  // All live components get OnDisabled before the first OnDestroyed, so no component is still live
  // when its neighbours are destroyed.
  for (auto& c : o.components) {
    if (c->engineState().live) Disable(*c);
  }
  for (auto& c : o.components) {
    scheduler_.StopAll(*c);
    scheduler_.CancelInvokes(*c, {});
    ComponentState& state = c->engineState();
    // A component whose object was never active had no OnCreated and gets no OnDestroyed either.
    if (state.created && !state.destroyed) CallHook(*c, "OnDestroyed", [&] { (*c.*&Hooks::OnDestroyed)(); });
    state.destroyed = true;
  }
  o.active_in_hierarchy = false;
  if (Transform* parent = transform.parent()) std::erase(parent->engineState().children, &transform);
  else RemoveRoot(object);
  transform.engineState().parent = nullptr;
  // Handles are detached only after the hooks, which may still reach the object through them.
  for (auto& c : o.components) c->DetachHandles();
  object.DetachHandles();
  Bury(object);
}

void World::TearDown(Component& c) {
  ComponentState& state = c.engineState();
  if (state.destroyed) return;
  if (state.live) Disable(c);
  scheduler_.StopAll(c);
  scheduler_.CancelInvokes(c, {});
  if (state.created) CallHook(c, "OnDestroyed", [&] { (c.*&Hooks::OnDestroyed)(); });
  state.destroyed = true;
  c.DetachHandles();
  auto& list = c.gameObject().engineState().components;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    // Ownership moves to the graveyard rather than ending here, since the component may be
    // destroying itself from inside one of its own methods.
    dead_components_.push_back(std::move(*it));
    list.erase(it);
  }
  hooks_need_compaction_ = true;
}

void World::Bury(GameObject& object) {
  const std::size_t index = object.engineState().world_index;
  std::unique_ptr<GameObject> owned = std::move(objects_[index]);
  // The last object fills the gap, so removal needs no shifting: burying index 1 of 5 moves the
  // object at 4 to 1 and updates its world_index. The order of objects_ is therefore not kept.
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->engineState().world_index = index;
  }
  objects_.pop_back();
  dead_objects_.push_back(std::move(owned));
  hooks_need_compaction_ = true;
}

void World::ProcessDestroyQueue() {
  // OnDestroyed may queue further targets; they go in the same stage, and memory is released only
  // once the queue is empty.
  while (!destroy_queue_.empty()) {
    const std::vector<Handle<Object>> batch = std::move(destroy_queue_);
    destroy_queue_.clear();
    for (const Handle<Object>& target : batch) {
      if (Object* o = target.get()) DestroyNow(*o);
    }
  }
  FreeGraveyard();
}

void World::FreeGraveyard() {
  // The hook lists hold raw pointers into components, and the test reads through them, so they
  // must be cleaned before the graveyard is cleared.
  if (hooks_need_compaction_) {
    auto dead = [](const ComponentState* state) { return state == nullptr || state->destroyed; };
    std::erase_if(fixed_hooks_, dead);
    std::erase_if(frame_hooks_, dead);
    std::erase_if(late_hooks_, dead);
    hooks_need_compaction_ = false;
  }
  dead_components_.clear();
  dead_objects_.clear();
}

// --- scenes -------------------------------------------------------------------

void World::SetBuildList(std::vector<std::string> scene_names, SceneBuilder builder) {
  build_list_ = std::move(scene_names);
  scene_builder_ = std::move(builder);
}

int World::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < build_list_.size(); ++i) {
    if (build_list_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<SceneLoad> World::RequestLoad(int index) {
  if (index < 0 || index >= static_cast<int>(build_list_.size())) return nullptr;
  auto progress = std::make_shared<SceneLoad>();
  // Several requests are all kept and served in order, one for each run of the SceneLoad stage.
  pending_loads_.push_back(PendingLoad{index, progress});
  return progress;
}

// Bypasses the queue and swaps the scene during the call, where RequestLoad waits for the stage.
void World::LoadNow(int index) { ReplaceScene(index); }

void World::CompletePendingLoad() {
  if (pending_loads_.empty()) return;
  // Copied and removed first, because hooks that run while the scene is built may request another
  // load and grow the list.
  const PendingLoad load = pending_loads_.front();
  pending_loads_.erase(pending_loads_.begin());
  ReplaceScene(load.index);
  load.progress->engineState().done = true;
}

void World::ReplaceScene(int index) {
  for (GameObject* root : Snapshot(roots_)) {
    // A kept root survives with its whole subtree, as TearDown only descends from the roots it is
    // given.
    if (!root->engineState().kept_alive) TearDown(*root);
  }
  FreeGraveyard();
  // Index, generation and name change before the builder runs, so hooks called during building
  // already see the new scene. The on_scene_active callback comes after it.
  scene_index_ = index;
  ++scene_generation_;
  scene_name_ = build_list_.at(static_cast<std::size_t>(index));
  if (scene_builder_) scene_builder_(*this, index);
  if (on_scene_active) on_scene_active(scene_name_, scene_index_);
}

// --- contacts -----------------------------------------------------------------

namespace {
template <class Call>
void ForEachComponent(GameObject& target, Call&& call) {
  // A hook may destroy other components of the target; handles and the isDestroyed test skip
  // those. Disabled components are still called.
  std::vector<Handle<Component>> components;
  for (const auto& c : target.components()) components.emplace_back(c.get());
  for (const Handle<Component>& handle : components) {
    if (Component* c = handle.get(); c && !c->isDestroyed()) call(*c);
  }
}
}  // namespace

void World::SendContactBegin(GameObject& target, const Collision& collision) {
  ForEachComponent(target, [&](Component& c) { CallHook(c, "OnContactBegin", [&] { (c.*&Hooks::OnContactBegin)(collision); }); });
}

void World::SendContactStay(GameObject& target, const Collision& collision) {
  ForEachComponent(target, [&](Component& c) { CallHook(c, "OnContactStay", [&] { (c.*&Hooks::OnContactStay)(collision); }); });
}

void World::SendTriggerEnter(GameObject& target, Collider& other) {
  ForEachComponent(target, [&](Component& c) { CallHook(c, "OnTriggerEnter", [&] { (c.*&Hooks::OnTriggerEnter)(other); }); });
}

// --- the frame ----------------------------------------------------------------

void World::SetStage(Stage stage, std::function<void()> work) {
  const StageRow& row = RowOf(stage);
  // Replacing one of the World's own stages would break the order its life cycle depends on, so
  // that is refused with an exception.
  if (row.owner == Owner::World)
    throw std::logic_error("The '" + std::string(row.name) + "' stage is the world's own");
  stages_[static_cast<int>(stage)] = std::move(work);
}

void World::RunStage(const StageRow& row) {
  auto& work = stages_[static_cast<int>(row.stage)];
  if (!work) return;
  // The steady clock is read only when a timer is installed.
  if (!stage_timer_) {
    GuardedCall(row.name, work);
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  GuardedCall(row.name, work);
  stage_timer_(row.stage, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void World::RunFixedSteps() {
  // One frame may hold no step, one or several, as the clock decides; the FixedStep rows of the
  // schedule run in full for each step.
  while (clock_.BeginFixedStep()) {
    for (const StageRow& row : kFrameSchedule)
      if (row.per == Per::FixedStep) RunStage(row);
  }
  clock_.EndFixedSteps();
}

void World::RunStarts() {
  // Components enabled by an OnStart land in the emptied queue and start in this same stage.
  while (!start_queue_.empty()) {
    const std::vector<Handle<Component>> batch = std::move(start_queue_);
    start_queue_.clear();
    for (const Handle<Component>& handle : batch) {
      Component* c = handle.get();
      if (!c) continue;
      ComponentState& state = c->engineState();
      // Cleared even if the component is no longer live, so that enabling it later can queue it
      // again.
      state.start_queued = false;
      if (state.started || !state.live) continue;
      state.started = true;
      CallHook(*c, "OnStart", [&] { (c->*&Hooks::OnStart)(); });
    }
  }
}

void World::RunHooks(std::vector<ComponentState*>& hooks, const char* name, void (Component::*hook)(),
                     bool ComponentState::*wants) {
  // The count is taken once, so components attached by a hook wait for the next pass. Indexes stay
  // valid even if the vector grows meanwhile.
  for (std::size_t i = 0, n = hooks.size(); i < n; ++i) {
    ComponentState* state = hooks[i];
    if (!state || !state->started || !state->live) continue;
    Component& c = *state->component;
    CallHook(c, name, [&] { (c.*hook)(); });
    if (!(state->*wants)) {
      // Erasing here would shift the entries still to be visited, so the slot is emptied and
      // FreeGraveyard removes it later.
      hooks[i] = nullptr;
      hooks_need_compaction_ = true;
    }
  }
}

void World::RunFrame(double unscaled_delta) {
  // The clock moves first, so all stages of the frame read the new time.
  clock_.BeginFrame(unscaled_delta);
  for (const StageRow& row : kFrameSchedule)
    if (row.per == Per::Frame) RunStage(row);
}

void World::Shutdown() {
  // Unlike a scene change, this also takes down roots that are kept alive.
  for (GameObject* root : Snapshot(roots_)) TearDown(*root);
  FreeGraveyard();
}

}  // namespace engine
