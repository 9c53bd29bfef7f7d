#pragma once
// Scene objects: a name, tag, layer, active flag, a transform and an ordered
// list of components. The transform is always the first component.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/transform.h"

namespace engine {
struct GameObjectState;
struct TypeInfo;
}  // namespace engine

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class GameObject final : public Object {
 public:
  // Objects are made by the world (Create, templates, scenes), which alone
  // can make their state.
  explicit GameObject(std::unique_ptr<engine::GameObjectState> state);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const;
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() const;

  // First component of type T (enabled or not), or null.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // The same into `results`, which keeps its storage.
  template <class T>
  void GetComponents(std::vector<T*>& results) const;
  // Depth first from this object; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  template <class T>
  T& AddComponent();

  const std::vector<std::unique_ptr<Component>>& components() const;

  // Calls the named bindable operation on every component of this object that
  // has one. Without a receiver an error is logged unless `requireReceiver` is
  // false.
  void SendMessage(std::string_view operation, bool requireReceiver = true);
  // With an argument (defined in platform/reflect.h).
  template <class A>
  void SendMessage(std::string_view operation, const A& argument, bool requireReceiver = true);
  // The same, for this object and all its descendants.
  void BroadcastMessage(std::string_view operation, bool requireReceiver = true);
  template <class A>
  void BroadcastMessage(std::string_view operation, const A& argument,
                        bool requireReceiver = true);

  // "Root/Child/Grandchild" from the top of its hierarchy.
  std::string path() const;
  bool keptAlive() const;

  // Active objects only. A name with "/" is a path from a root object.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // A new empty active object at the origin of the current scene.
  static GameObject& Create(std::string name = "GameObject");
  // A new object built from the engine's primitive template of that shape.
  static GameObject& CreatePrimitive(PrimitiveType type);
  // Marks a root object and its subtree to survive scene loads.
  static void KeepAlive(GameObject& object);

  // The engine's side of this object, of a type only the engine defines.
  engine::GameObjectState& engineState() const { return *engine_state_; }

 private:
  Component& AddComponentOfType(const engine::TypeInfo* type, std::unique_ptr<Component> c);
  void SendMessageErased(std::string_view operation, const void* argument, const void* argType,
                         bool requireReceiver, bool toDescendants);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  std::unique_ptr<engine::GameObjectState> engine_state_;
};

// The first active component of type T in the loaded scenes, or null.
template <class T>
T* FindActiveComponent();

// ---------------------------------------------------------------------------

namespace engine {
std::vector<GameObject*> AllRootObjects();
}  // namespace engine

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components()) {
    if (c->isDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  GetComponents(found);
  return found;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& results) const {
  results.clear();
  for (const auto& c : components()) {
    if (c->isDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) results.push_back(t);
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (int i = 0; i < transform().childCount(); ++i) {
    if (T* found = transform().GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive))
      return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy()) return found;
  for (T* own : GetComponents<T>()) found.push_back(own);
  for (int i = 0; i < transform().childCount(); ++i) {
    for (T* t : transform().GetChild(i)->gameObject().GetComponentsInChildren<T>(includeInactive))
      found.push_back(t);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T& GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  return static_cast<T&>(AddComponentOfType(nullptr, std::make_unique<T>()));
}

template <class T>
T* Component::GetComponent() const {
  return gameObject().GetComponent<T>();
}

template <class T>
T* FindActiveComponent() {
  for (GameObject* root : engine::AllRootObjects()) {
    if (T* found = root->GetComponentInChildren<T>(false)) return found;
  }
  return nullptr;
}
