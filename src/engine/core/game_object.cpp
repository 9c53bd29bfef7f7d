/*
 * Implements scene objects as a thin face over the state the world keeps for them, with messages
 * to components and searches of the active hierarchy. Changes to activity, components and lifetime
 * are passed on to the world. Messages find operations by name through reflection and run them
 * guarded, while searches walk the current world's roots and skip inactive subtrees.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "engine/core/content/primitives.h"
#include "engine/core/hook_guard.h"
#include "engine/core/object_states.h"
#include "engine/core/world.h"
#include "platform/log.h"
#include "platform/reflect.h"

namespace {
// Dereferenced unchecked, so a world must be current before the static functions below are called.
engine::World& TheWorld() { return *engine::World::Current(); }

// Depth first, a parent before its children. A true result means the visitor is done and ends the
// whole walk; an inactive object returns false and its subtree is skipped with it.
template <class Visit>
bool VisitActive(GameObject& object, Visit&& visit) {
  if (!object.activeInHierarchy()) return false;
  if (visit(object)) return true;
  Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    if (VisitActive(t.GetChild(i)->gameObject(), visit)) return true;
  }
  return false;
}

template <class Visit>
void VisitAllActive(Visit&& visit) {
  for (GameObject* root : engine::AllRootObjects()) {
    if (VisitActive(*root, visit)) return;
  }
}
}  // namespace

GameObject::GameObject(std::unique_ptr<engine::GameObjectState> state) : engine_state_(std::move(state)) {}
// Defined here because deleting the state needs its complete type, which object_states.h supplies.
GameObject::~GameObject() = default;

bool GameObject::activeSelf() const { return engine_state_->active_self; }
bool GameObject::activeInHierarchy() const { return engine_state_->active_in_hierarchy; }
Transform& GameObject::transform() const { return *engine_state_->transform; }
const std::vector<std::unique_ptr<Component>>& GameObject::components() const {
  return engine_state_->components;
}

void GameObject::SetActive(bool active) { engine_state_->world->SetActive(*this, active); }

Component& GameObject::AddComponentOfType(const engine::TypeInfo* type,
                                          std::unique_ptr<Component> component) {
  return engine_state_->world->AttachComponent(*this, std::move(component), type);
}

std::string GameObject::path() const {
  std::string result = name_;
  // Parents are prepended on the way up: "Gun" under "Arm" under "Player" becomes "Arm/Gun", then
  // "Player/Arm/Gun".
  for (const Transform* p = transform().parent(); p; p = p->parent())
    result = p->gameObject().name() + "/" + result;
  return result;
}

bool GameObject::keptAlive() const {
  const Transform* t = &transform();
  while (t->parent()) t = t->parent();
  // Only the root's flag is read, so a child shares the answer of the whole tree it hangs in.
  return t->gameObject().engineState().kept_alive;
}

void GameObject::SendMessage(std::string_view operation, bool requireReceiver) {
  SendMessageErased(operation, nullptr, nullptr, requireReceiver, false);
}

void GameObject::BroadcastMessage(std::string_view operation, bool requireReceiver) {
  SendMessageErased(operation, nullptr, nullptr, requireReceiver, true);
}

namespace {
// Calls `operation` on every component of `object` whose type has it with the
// given argument type; returns how many received it.
int Deliver(GameObject& object, std::string_view operation, const void* argument,
            const engine::FieldType* argument_type, bool to_descendants) {
  int received = 0;
  // An operation may add or destroy components, which would upset a walk over the live list.
  // Handles to a snapshot let destroyed ones be skipped, and components added meanwhile don't get
  // this message.
  std::vector<Handle<Component>> components;
  for (const auto& c : object.components()) components.emplace_back(c.get());
  for (const Handle<Component>& handle : components) {
    Component* c = handle.get();
    const engine::TypeInfo* type = c ? c->reflectedType() : nullptr;
    const engine::TypeInfo* declaring = nullptr;
    const engine::OperationInfo* op = type ? type->FindOperation(operation, &declaring) : nullptr;
    if (!op) continue;
    // The types must be identical, with no conversion: an int doesn't reach an operation taking a
    // float, and a message without an argument reaches only operations that take none.
    const bool matches = argument_type ? (op->argument && op->argument->cpp_type == argument_type->cpp_type)
                                       : op->argument == nullptr;
    if (!matches) {
      Log::Error("Message '" + std::string(operation) + "' to '" + object.path() +
                 "' has the wrong argument for " + type->name);
      continue;
    }
    // Counted before the call, so a receiver that throws still counts as one.
    ++received;
    // The operation may be declared by a base type, so the pointer is converted by that declaring
    // type, not by the component's own.
    engine::GuardedCall(std::string(operation) + " of " + type->name,
                        [&] { op->call(declaring->self_of(c), argument, nullptr); });
  }
  if (to_descendants) {
    // Listed after this object's own operations have run, so their changes to the children show.
    // Handles then cover a child destroyed by the delivery to an earlier sibling.
    std::vector<Handle<GameObject>> children;
    for (int i = 0; i < object.transform().childCount(); ++i)
      children.emplace_back(&object.transform().GetChild(i)->gameObject());
    for (const Handle<GameObject>& child : children) {
      if (child) received += Deliver(*child, operation, argument, argument_type, true);
    }
  }
  return received;
}
}  // namespace

void GameObject::SendMessageErased(std::string_view operation, const void* argument,
                                   const void* argType, bool requireReceiver, bool toDescendants) {
  // Activity is tested for the starting object alone; Deliver doesn't test it again for
  // descendants.
  if (!activeInHierarchy()) return;
  const int received = Deliver(*this, operation, argument,
                               static_cast<const engine::FieldType*>(argType), toDescendants);
  // A component with the wrong argument type isn't counted, so a message can log both that
  // mismatch and this error.
  if (received == 0 && requireReceiver)
    Log::Error("Message '" + std::string(operation) + "' to '" + path() + "' has no receiver");
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  // A slash selects lookup by path; a plain name takes the first active match in walk order.
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* found = TheWorld().FindPath(nameOrPath);
    // The path lookup's result is tested here, so both forms return active objects only.
    return found && found->activeInHierarchy() ? found : nullptr;
  }
  GameObject* found = nullptr;
  VisitAllActive([&](GameObject& o) {
    if (o.name() != nameOrPath) return false;
    found = &o;
    return true;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  VisitAllActive([&](GameObject& o) {
    if (o.tag() != tag) return false;
    found = &o;
    return true;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  VisitAllActive([&](GameObject& o) {
    if (o.tag() == tag) found.push_back(&o);
    // Returning false keeps the walk going, so every active match is collected.
    return false;
  });
  return found;
}

GameObject& GameObject::Create(std::string name) { return TheWorld().CreateObject(std::move(name)); }

GameObject& GameObject::CreatePrimitive(PrimitiveType type) {
  return engine::InstantiatePrimitive(TheWorld(), type);
}

void GameObject::KeepAlive(GameObject& object) { TheWorld().KeepAlive(object); }

namespace engine {
// Returned by value, so a walk over the result isn't disturbed when the world's roots change.
std::vector<GameObject*> AllRootObjects() { return World::Current()->roots(); }
}  // namespace engine
