#pragma once
// Scene objects a component names in its fields may be missing or gone.
#include "platform/game_object.h"

inline void SetActive(const Handle<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}
