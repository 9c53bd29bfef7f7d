#pragma once
// Reads a timeline asset from its JSON, validating as it goes (the format is
// in platform/timeline.h). Sounds are looked up in the installed audio
// system, so it must be installed first.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/timeline/timeline_data.h"

namespace engine {

// Throws a ContentError naming `file` and the place of the first fault.
TimelineData ReadTimeline(const nlohmann::json& json, const std::string& name, const std::string& file);

}  // namespace engine
