#pragma once
// A component's hooks are protected: the game overrides them, the world calls
// them. This class only names them publicly, so the world can call any
// component's hook through a member pointer: (c.*&ComponentHooks::OnStart)().
// It is never made.
#include "platform/component.h"

namespace engine {

struct ComponentHooks final : Component {
  using Component::OnContactBegin;
  using Component::OnContactStay;
  using Component::OnCreated;
  using Component::OnDestroyed;
  using Component::OnDisabled;
  using Component::OnEnabled;
  using Component::OnFixedStep;
  using Component::OnFrame;
  using Component::OnLateFrame;
  using Component::OnStart;
  using Component::OnTriggerEnter;
};

}  // namespace engine
