#pragma once
// An event list bound in content: each entry names a target object, optionally
// one of its components, a bindable operation and its argument. Button clicks,
// a level's start event, a group's "cleared" event are event lists.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/object.h"

namespace engine {
struct OperationInfo;
struct TypeInfo;
}  // namespace engine

class EventList {
 public:
  // Runs every binding in order; a binding whose target is gone is skipped.
  void Invoke() const;
  bool empty() const { return bindings_.empty(); }
  std::size_t size() const { return bindings_.size(); }

  struct Binding {
    Handle<Object> target;
    const engine::TypeInfo* owner_type = nullptr;
    const engine::OperationInfo* operation = nullptr;
    std::shared_ptr<void> argument;
  };
  void Add(Binding binding) { bindings_.push_back(std::move(binding)); }
  const std::vector<Binding>& bindings() const { return bindings_; }

 private:
  std::vector<Binding> bindings_;
};
