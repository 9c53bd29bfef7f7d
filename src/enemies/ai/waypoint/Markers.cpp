// The waypoint package's markers, registered for content.
#include "enemies/ai/waypoint/ReferencedFrom.h"
#include "enemies/ai/waypoint/TakeDamage.h"
#include "enemies/ai/waypoint/WaypointIdentifier.h"
#include "platform/reflect.h"

// The bodies are empty because only the type name is registered: a marker counts by being present
// on an object, as WaypointIdentifier does on the spheres WaypointCreator makes.
REFLECT_TYPE_NAMED(Brindo::Zelmar::Waypoint::WaypointIdentifier, "Brindo.Zelmar.Waypoint.WaypointIdentifier") {}
REFLECT_TYPE_NAMED(Brindo::Zelmar::Waypoint::TakeDamage, "Brindo.Zelmar.Waypoint.TakeDamage") {}
REFLECT_TYPE_NAMED(Brindo::Zelmar::Waypoint::ReferencedFrom, "Brindo.Zelmar.Waypoint.ReferencedFrom") {}
