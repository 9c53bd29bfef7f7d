#pragma once
// One row of the gun screen: what it shows of a gun and what the gun costs.
#include <string>

#include "platform/reflect.h"

struct GunsDescriptions {
  std::string GunName;
  int GunPrice = 0;
  int scope = 0;
  int range = 0;
  int fire = 0;
};
REFLECTED_RECORD(GunsDescriptions);
