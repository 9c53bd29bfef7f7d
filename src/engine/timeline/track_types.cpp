// The track types game code registers, by the name assets give as "type".
#include <map>
#include <stdexcept>

#include "engine/timeline/timeline_data.h"

namespace engine {

namespace {
// Filled by static initialisers before main: process-wide, never per context.
std::map<std::string, TrackTypeRegistration, std::less<>>& Registry() {
  static std::map<std::string, TrackTypeRegistration, std::less<>> registry;
  return registry;
}
}  // namespace

bool RegisterTrackType(TrackTypeRegistration registration) {
  if (Registry().contains(registration.name))
    throw std::logic_error("timeline track type " + registration.name + " registered twice");
  std::string name = registration.name;
  Registry().emplace(std::move(name), std::move(registration));
  return true;
}

const TrackTypeRegistration* FindTrackType(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}

}  // namespace engine
