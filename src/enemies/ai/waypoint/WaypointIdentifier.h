#pragma once
// Marks a direct child of an enemy root as one of its patrol waypoints; the
// children's order is the patrol order.
#include "platform/component.h"

namespace Brindo::Zelmar::Waypoint {

class WaypointIdentifier : public Component {};

}  // namespace Brindo::Zelmar::Waypoint
