#pragma once
// Names a weapon and lists its model objects (weapon-animation test scenes).
#include <string>
#include <vector>

#include "platform/component.h"

class WeaponState : public Component {
 public:
  std::string name;
  std::vector<Handle<GameObject>> weaponModels;
};
