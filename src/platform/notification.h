#pragma once
// A list of handlers run in the order they were added. Handlers bound to an
// object are skipped once that object is destroyed, and can be removed by
// naming the object and the member again, as delegates are.
#include <functional>
#include <utility>
#include <vector>

#include "platform/object.h"

template <class... Args>
class Notification {
 public:
  using Function = std::function<void(Args...)>;

  template <class C>
  void Add(C* target, void (C::*member)(Args...)) {
    entries_.push_back(Entry{Handle<Object>(target), target, MemberKey(member),
                             [target_handle = Handle<Object>(target), member](Args... args) {
                               if (auto* t = static_cast<C*>(target_handle.get()))
                                 (t->*member)(args...);
                             }});
  }
  template <class C>
  void Remove(C* target, void (C::*member)(Args...)) {
    RemoveFirst(target, MemberKey(member));
  }

  // A free handler; it stays until Clear().
  void Add(Function fn) { entries_.push_back(Entry{{}, nullptr, {}, std::move(fn)}); }

  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

  // Handlers added or removed while running take effect from the next call.
  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (e.owner != nullptr && !e.target) continue;
      e.fn(args...);
    }
  }

 private:
  struct Entry {
    Handle<Object> target;
    const void* owner;
    std::vector<unsigned char> member;
    Function fn;
  };

  template <class M>
  static std::vector<unsigned char> MemberKey(M member) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&member);
    return std::vector<unsigned char>(bytes, bytes + sizeof(M));
  }

  void RemoveFirst(const void* owner, const std::vector<unsigned char>& member) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->owner == owner && it->member == member) {
        entries_.erase(it);
        return;
      }
    }
  }

  std::vector<Entry> entries_;
};
