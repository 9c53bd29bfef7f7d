#pragma once
// Reads an animator controller from its JSON, validating as it goes:
//
//   {"parameters": {"Walk": {"type": "bool"}, "speed": {"type": "float", "default": 1}},
//    "layers": [{"name": "Base", "defaultState": "Idle",
//      "states": {"Idle": {"length": 2, "loop": true,
//                          "tracks": {"Gun": {"position": [[0, [0, 0, 0]], [1, [0, 0.01, 0]]]}},
//                          "behaviours": [{"type": "GunPos", "fields": {"_pos": "idle"}}]}},
//      "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"bool": "Walk", "is": true}],
//                       "exitTime": 0.5, "duration": 0.1}]}]}
//
// Parameter types: trigger, bool, int, float. Conditions: {"trigger": P},
// {"bool": P, "is": true|false}, {"int": P, "equals"|"notEquals"|"greater"|"less": n},
// {"float": P, "greater"|"less": x}. "from": "Any State" is a transition from
// every state. Tracks key local "position", "rotation" (Euler degrees) and
// "scale" of an object by its path under the animator's object ("." for the
// object itself), as [seconds, [x, y, z]] keys joined by straight lines,
// relative to the object's rest placement (see pose_binding.h).
#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/controller_data.h"

namespace engine {

// Throws a ContentError naming `file` and the place of the first fault.
ControllerData ReadController(const nlohmann::json& json, const std::string& name,
                              const std::string& file);

}  // namespace engine
