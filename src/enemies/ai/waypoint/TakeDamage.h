#pragma once
// A marker with no fields and no behaviour; nothing looks it up.
#include "platform/component.h"

namespace Brindo::Zelmar::Waypoint {

class TakeDamage : public Component {};

}  // namespace Brindo::Zelmar::Waypoint
