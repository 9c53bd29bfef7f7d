#pragma once
// Marks an object as an AI soldier; nothing looks it up.
#include "platform/component.h"

namespace Brindo::Zelmar::Enemy {

class ZelmarIdentifier : public Component {};

}  // namespace Brindo::Zelmar::Enemy
