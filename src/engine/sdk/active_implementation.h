#pragma once
// The implementation of an outside SDK's interface that its Get() answers,
// one per context: installed by the runtime, taken away when it goes.
#include "engine/base/services.h"

namespace engine {

template <class Interface>
Interface*& ActiveImplementation() {
  struct Slot {
    Interface* active = nullptr;
  };
  return Services::Current().Get<Slot>().active;
}

// Uninstalls `implementation` if it is the active one (an implementation going away).
template <class Interface>
void UninstallImplementation(const Interface* implementation) {
  if (ActiveImplementation<Interface>() == implementation) ActiveImplementation<Interface>() = nullptr;
}

}  // namespace engine
