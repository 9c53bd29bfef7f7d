#include "engine/core/world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/services.h"
#include "engine/core/hook_guard.h"
#include "platform/log.h"
#include "platform/reflect.h"

namespace engine {

namespace {
struct CurrentWorld {
  World* world = nullptr;
};
World*& CurrentSlot() { return Services::Current().Get<CurrentWorld>().world; }

std::string Describe(const Component& c) {
  const TypeInfo* type = c.reflectedType();
  return (type ? type->name : std::string("component")) + " on '" + c.gameObject().path() + "'";
}

template <class Fn>
void CallHook(Component& c, const char* hook, Fn&& fn) {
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
  return items;
}
}  // namespace

World::World() {
  auto own = [this](Stage stage, std::function<void()> work) { stages_[static_cast<int>(stage)] = std::move(work); };
  own(Stage::SceneLoad, [this] { CompletePendingLoad(); });
  own(Stage::Starts, [this] { RunStarts(); });
  own(Stage::FixedSteps, [this] { RunFixedSteps(); });
  own(Stage::FixedHooks, [this] {
    RunHooks(fixed_hooks_, "OnFixedStep", &Component::OnFixedStep, &Component::wants_fixed_step_);
  });
  own(Stage::FrameHooks,
      [this] { RunHooks(frame_hooks_, "OnFrame", &Component::OnFrame, &Component::wants_frame_); });
  own(Stage::Sequences, [this] { scheduler_.RunDue(); });
  own(Stage::LateHooks, [this] {
    RunHooks(late_hooks_, "OnLateFrame", &Component::OnLateFrame, &Component::wants_late_frame_);
  });
  own(Stage::Destruction, [this] { ProcessDestroyQueue(); });
}

World::~World() {
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

World* World::Current() { return CurrentSlot(); }
void World::MakeCurrent(World* world) { CurrentSlot() = world; }

// --- building -------------------------------------------------------------

GameObject& World::NewObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> owned(new GameObject());
  GameObject& object = *owned;
  object.name_ = std::move(name);
  object.world_ = this;
  object.world_index_ = objects_.size();
  objects_.push_back(std::move(owned));
  auto& transform = static_cast<Transform&>(
      AttachComponent(object, std::make_unique<Transform>(), FindType(typeid(Transform))));
  object.transform_ = &transform;
  if (parent) {
    transform.parent_ = parent;
    parent->children_.push_back(&transform);
  } else {
    roots_.push_back(&object);
  }
  return object;
}

Component& World::AttachComponent(GameObject& object, std::unique_ptr<Component> component,
                                  const TypeInfo* type) {
  Component& c = *component;
  c.game_object_ = &object;
  c.type_ = type ? type : FindType(typeid(c));
  c.serial_ = next_serial_++;
  object.components_.push_back(std::move(component));
  if (!dynamic_cast<Transform*>(&c)) {
    fixed_hooks_.push_back(&c);
    frame_hooks_.push_back(&c);
    late_hooks_.push_back(&c);
  }
  if (object.active_in_hierarchy_) {
    c.created_ = true;
    CallHook(c, "OnCreated", [&] { c.OnCreated(); });
    if (c.enabled_ && !c.destroyed_ && object.active_in_hierarchy_) Enable(c);
  }
  return c;
}

void World::Activate(GameObject& root) { RefreshActivation(root); }

GameObject& World::CreateObject(std::string name) {
  GameObject& object = NewObject(std::move(name));
  Activate(object);
  return object;
}

// --- activation -------------------------------------------------------------

void World::RefreshActivation(GameObject& object) {
  const Transform* parent = object.transform_->parent_;
  const bool want = !object.destroyed_ && object.active_self_ &&
                    (!parent || parent->gameObject().active_in_hierarchy_);
  if (want == object.active_in_hierarchy_) return;
  object.active_in_hierarchy_ = want;
  if (want) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
      if (!object.active_in_hierarchy_) return;  // a hook switched it off again
      Component& c = *object.components_[i];
      if (c.destroyed_) continue;
      if (!c.created_) {
        c.created_ = true;
        CallHook(c, "OnCreated", [&] { c.OnCreated(); });
      }
      if (object.active_in_hierarchy_ && c.enabled_ && !c.live_ && !c.destroyed_) Enable(c);
    }
    if (!object.active_in_hierarchy_) return;
  } else {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
      Component& c = *object.components_[i];
      if (c.live_) Disable(c);
      scheduler_.StopAll(c);
    }
  }
  for (Transform* child : Snapshot(object.transform_->children_)) RefreshActivation(child->gameObject());
}

void World::Enable(Component& c) {
  c.live_ = true;
  CallHook(c, "OnEnabled", [&] { c.OnEnabled(); });
  if (c.live_ && !c.started_) QueueStart(c);
}

void World::Disable(Component& c) {
  c.live_ = false;
  CallHook(c, "OnDisabled", [&] { c.OnDisabled(); });
}

void World::QueueStart(Component& c) {
  if (c.start_queued_ || c.started_) return;
  c.start_queued_ = true;
  start_queue_.emplace_back(&c);
}

void World::SetActive(GameObject& object, bool active) {
  if (object.active_self_ == active) return;
  object.active_self_ = active;
  RefreshActivation(object);
}

void World::SetEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled || dynamic_cast<Transform*>(&c)) return;
  c.enabled_ = enabled;
  if (!c.created_ || c.destroyed_) return;
  if (enabled && c.gameObject().active_in_hierarchy_ && !c.live_) Enable(c);
  if (!enabled && c.live_) Disable(c);
}

// --- hierarchy --------------------------------------------------------------

void World::RemoveRoot(GameObject& object) { std::erase(roots_, &object); }

void World::SetParent(Transform& child, Transform* parent, bool world_position_stays) {
  if (parent == child.parent_) return;
  if (parent && (parent == &child || parent->IsChildOf(child))) {
    Log::Error("Cannot parent '" + child.gameObject().path() + "' under its own descendant");
    return;
  }
  const Vector3 position = child.position();
  const Quaternion rotation = child.rotation();
  const Vector3 scale = child.lossyScale();

  if (child.parent_) std::erase(child.parent_->children_, &child);
  else RemoveRoot(child.gameObject());
  child.parent_ = parent;
  if (parent) {
    parent->children_.push_back(&child);
    child.gameObject().kept_alive_ = false;
  } else {
    roots_.push_back(&child.gameObject());
  }

  if (world_position_stays) {
    if (parent) {
      const Vector3 parent_scale = parent->lossyScale();
      auto divide = [](float v, float by) { return by == 0.0f ? v : v / by; };
      child.local_position_ = parent->InverseTransformPoint(position);
      child.local_rotation_ = Quaternion::Inverse(parent->rotation()) * rotation;
      child.local_scale_ = Vector3(divide(scale.x, parent_scale.x), divide(scale.y, parent_scale.y),
                                   divide(scale.z, parent_scale.z));
    } else {
      child.local_position_ = position;
      child.local_rotation_ = rotation;
      child.local_scale_ = scale;
    }
  }
  child.MarkChanged();
  RefreshActivation(child.gameObject());
}

void World::SetSiblingIndex(Transform& child, int index) {
  auto move_within = [&](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    const auto at = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(list.size()));
    list.insert(list.begin() + at, item);
  };
  if (child.parent_) move_within(child.parent_->children_, &child);
  else move_within(roots_, &child.gameObject());
}

void World::KeepAlive(GameObject& object) {
  if (object.transform_->parent_) {
    Log::Warning("Only root objects can be kept alive across scene loads: '" + object.path() + "'");
    return;
  }
  object.kept_alive_ = true;
}

GameObject* World::FindPath(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (GameObject* root : roots_) {
    if (root->destroyed_ || root->name_ != first) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* found = root->transform_->Find(path.substr(slash + 1))) return &found->gameObject();
  }
  return nullptr;
}

// --- destruction --------------------------------------------------------------

void World::Destroy(Object& target, float delay) {
  if (delay > 0.0f) {
    Handle<Object> later(&target);
    scheduler_.After(WaitClock::Scaled, delay, [this, later] {
      if (Object* o = later.get()) Destroy(*o, 0.0f);
    });
    return;
  }
  if (auto* object = dynamic_cast<GameObject*>(&target)) {
    if (object->destroy_queued_ || object->destroyed_) return;
    object->destroy_queued_ = true;
  } else if (dynamic_cast<Transform*>(&target)) {
    Log::Error("A transform cannot be destroyed; destroy its object instead");
    return;
  }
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
  if (object.destroyed_) return;
  for (Transform* child : Snapshot(object.transform_->children_)) TearDown(child->gameObject());
  object.destroyed_ = true;
  for (auto& c : object.components_) {
    if (c->live_) Disable(*c);
  }
  for (auto& c : object.components_) {
    scheduler_.StopAll(*c);
    scheduler_.CancelInvokes(*c, {});
    if (c->created_ && !c->destroyed_) CallHook(*c, "OnDestroyed", [&] { c->OnDestroyed(); });
    c->destroyed_ = true;
  }
  object.active_in_hierarchy_ = false;
  if (Transform* parent = object.transform_->parent_) std::erase(parent->children_, object.transform_);
  else RemoveRoot(object);
  object.transform_->parent_ = nullptr;
  for (auto& c : object.components_) c->DetachHandles();
  object.DetachHandles();
  Bury(object);
}

void World::TearDown(Component& c) {
  if (c.destroyed_) return;
  if (c.live_) Disable(c);
  scheduler_.StopAll(c);
  scheduler_.CancelInvokes(c, {});
  if (c.created_) CallHook(c, "OnDestroyed", [&] { c.OnDestroyed(); });
  c.destroyed_ = true;
  c.DetachHandles();
  auto& list = c.gameObject().components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    dead_components_.push_back(std::move(*it));
    list.erase(it);
  }
  hooks_need_compaction_ = true;
}

void World::Bury(GameObject& object) {
  const std::size_t index = object.world_index_;
  std::unique_ptr<GameObject> owned = std::move(objects_[index]);
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->world_index_ = index;
  }
  objects_.pop_back();
  dead_objects_.push_back(std::move(owned));
  hooks_need_compaction_ = true;
}

void World::ProcessDestroyQueue() {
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
  if (hooks_need_compaction_) {
    auto dead = [](const Component* c) { return c == nullptr || c->destroyed_; };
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
  pending_loads_.push_back(PendingLoad{index, progress});
  return progress;
}

void World::LoadNow(int index) { ReplaceScene(index); }

void World::CompletePendingLoad() {
  if (pending_loads_.empty()) return;
  const PendingLoad load = pending_loads_.front();
  pending_loads_.erase(pending_loads_.begin());
  ReplaceScene(load.index);
  load.progress->done_ = true;
}

void World::ReplaceScene(int index) {
  for (GameObject* root : Snapshot(roots_)) {
    if (!root->kept_alive_) TearDown(*root);
  }
  FreeGraveyard();
  scene_index_ = index;
  scene_name_ = build_list_.at(static_cast<std::size_t>(index));
  if (scene_builder_) scene_builder_(*this, index);
  if (on_scene_active) on_scene_active(scene_name_, scene_index_);
}

// --- contacts -----------------------------------------------------------------

namespace {
template <class Call>
void ForEachComponent(GameObject& target, Call&& call) {
  std::vector<Handle<Component>> components;
  for (const auto& c : target.components()) components.emplace_back(c.get());
  for (const Handle<Component>& handle : components) {
    if (Component* c = handle.get(); c && !c->isDestroyed()) call(*c);
  }
}
}  // namespace

void World::SendContactBegin(GameObject& target, const Collision& collision) {
  ForEachComponent(target, [&](Component& c) { CallHook(c, "OnContactBegin", [&] { c.OnContactBegin(collision); }); });
}

void World::SendContactStay(GameObject& target, const Collision& collision) {
  ForEachComponent(target, [&](Component& c) { CallHook(c, "OnContactStay", [&] { c.OnContactStay(collision); }); });
}

void World::SendTriggerEnter(GameObject& target, Collider& other) {
  ForEachComponent(target, [&](Component& c) { CallHook(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); }); });
}

// --- the frame ----------------------------------------------------------------

void World::SetStage(Stage stage, std::function<void()> work) {
  const StageRow& row = RowOf(stage);
  if (row.owner == Owner::World)
    throw std::logic_error("The '" + std::string(row.name) + "' stage is the world's own");
  stages_[static_cast<int>(stage)] = std::move(work);
}

void World::RunStage(const StageRow& row) {
  if (auto& work = stages_[static_cast<int>(row.stage)]) GuardedCall(row.name, work);
}

void World::RunFixedSteps() {
  while (clock_.BeginFixedStep()) {
    for (const StageRow& row : kFrameSchedule)
      if (row.per == Per::FixedStep) RunStage(row);
  }
  clock_.EndFixedSteps();
}

void World::RunStarts() {
  while (!start_queue_.empty()) {
    const std::vector<Handle<Component>> batch = std::move(start_queue_);
    start_queue_.clear();
    for (const Handle<Component>& handle : batch) {
      Component* c = handle.get();
      if (!c) continue;
      c->start_queued_ = false;
      if (c->started_ || !c->live_) continue;
      c->started_ = true;
      CallHook(*c, "OnStart", [&] { c->OnStart(); });
    }
  }
}

void World::RunHooks(std::vector<Component*>& hooks, const char* name, void (Component::*hook)(),
                     bool Component::*wants) {
  for (std::size_t i = 0, n = hooks.size(); i < n; ++i) {
    Component* c = hooks[i];
    if (!c || !c->started_ || !c->live_) continue;
    CallHook(*c, name, [&] { (c->*hook)(); });
    if (!(c->*wants)) {
      hooks[i] = nullptr;
      hooks_need_compaction_ = true;
    }
  }
}

void World::RunFrame(double unscaled_delta) {
  clock_.BeginFrame(unscaled_delta);
  for (const StageRow& row : kFrameSchedule)
    if (row.per == Per::Frame) RunStage(row);
}

void World::Shutdown() {
  for (GameObject* root : Snapshot(roots_)) TearDown(*root);
  FreeGraveyard();
}

}  // namespace engine
