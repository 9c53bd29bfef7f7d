#pragma once
// Weak handles to engine objects. A handle to a destroyed object reads as
// empty, so "a registration whose object was destroyed counts as none" holds
// without any bookkeeping by the holder.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

class Object;

namespace engine {
// Shared between an object and the handles that point to it; outlives the
// object while handles remain. The game runs on one thread, so no atomics.
struct Anchor {
  Object* target = nullptr;
  std::uint32_t handles = 0;
};
}  // namespace engine

// Base of everything a handle can point to (scene objects and components).
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  engine::Anchor* anchor() const { return anchor_; }
  // Cut every handle loose; the memory itself may go later.
  void DetachHandles();

  // Destroys a scene object (with its children) or a component at the end of
  // this frame, or `delaySeconds` of scaled time later.
  static void Destroy(Object& target, float delaySeconds = 0.0f);
  // Destroys at once: hooks run now and every handle reads empty on return.
  static void DestroyNow(Object& target);

 private:
  engine::Anchor* anchor_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) { Attach(object ? object->anchor() : nullptr); }
  Handle(T& object) : Handle(&object) {}
  Handle(const Handle& other) { Attach(other.anchor_); }
  Handle(Handle&& other) noexcept : anchor_(std::exchange(other.anchor_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(other.get()) {}
  ~Handle() { Release(); }

  Handle& operator=(const Handle& other) {
    if (this != &other) {
      engine::Anchor* a = other.anchor_;
      if (a) ++a->handles;
      Release();
      anchor_ = a;
    }
    return *this;
  }
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Release();
      anchor_ = std::exchange(other.anchor_, nullptr);
    }
    return *this;
  }

  T* get() const {
    return anchor_ && anchor_->target ? static_cast<T*>(anchor_->target) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  void Attach(engine::Anchor* a) {
    anchor_ = a;
    if (anchor_) ++anchor_->handles;
  }
  void Release() {
    if (!anchor_) return;
    if (--anchor_->handles == 0 && anchor_->target == nullptr) delete anchor_;
    anchor_ = nullptr;
  }

  engine::Anchor* anchor_ = nullptr;
};

// Narrow a handle to a derived type; empty when the object is not a T.
template <class T, class U>
Handle<T> HandleCast(const Handle<U>& h) {
  return Handle<T>(dynamic_cast<T*>(h.get()));
}
