#pragma once
// Tells its pool when the copy it sits on becomes free (inactive in the
// hierarchy) or in use again.
#include <cstddef>
#include <string>

#include "platform/component.h"

class ObjectPooling;

class PooledCopy : public Component {
 public:
  void Bind(ObjectPooling& pool, std::size_t index, std::string tag);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void Report(bool free);

  Handle<ObjectPooling> pool_;
  std::size_t index_ = 0;
  std::string tag_;
};
