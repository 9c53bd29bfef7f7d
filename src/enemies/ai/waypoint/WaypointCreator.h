#pragma once
// An authoring aid: drops a new yellow waypoint at a random spot near an
// enemy root. Used while building levels, not during play (the soldiers hide
// their waypoints when they wake).
#include "platform/component.h"
#include "platform/game_object.h"

namespace Brindo::Zelmar::Waypoint {

class WaypointCreator : public Component {
 public:
  // A sphere child of `go` within ±5 of its origin across, a quarter of its
  // height up, marked with WaypointIdentifier.
  void CreateNewWaypoint(GameObject* go);
};

}  // namespace Brindo::Zelmar::Waypoint
