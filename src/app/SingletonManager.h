#pragma once
// Base of the process-wide service components: one registered T per process,
// found or created on first use, kept across scene loads.
#include "platform/game_object.h"
#include "platform/reflect.h"

template <class T>
class SingletonManager : public Component {
 public:
  // The registered T; when none is, an active T in the loaded scenes, or else
  // a new one on a new object that survives scene loads.
  static T& Instance() {
    if (T* registered = instance.get()) return *registered;
    if (T* found = FindActiveComponent<T>()) {
      instance = found;
      return *found;
    }
    const engine::TypeInfo* type = engine::FindType(typeid(T));
    GameObject& object = GameObject::Create(type ? type->name : "Singleton");
    T& created = object.AddComponent<T>();
    instance = &created;
    GameObject::KeepAlive(object);
    return created;
  }

  static inline Handle<T> instance;

 protected:
  // A newcomer while another T is registered takes its whole object with it,
  // at once; derived classes extend this and stop when isDestroyed().
  void OnCreated() override {
    if (instance && instance.get() != this) {
      DestroyNow(gameObject());
      return;
    }
    instance = static_cast<T*>(this);
    GameObject::KeepAlive(gameObject());
  }
};
