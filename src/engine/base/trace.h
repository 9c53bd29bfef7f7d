#pragma once
// The JSON-lines trace (--trace): one object per line on stdout, each with the
// frame number, the unscaled time and the kind of event.
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::trace {

bool Enabled();
// `fields` holds the event's own keys; frame, t and ev are added in front.
void Emit(std::string_view ev, const nlohmann::json& fields = nlohmann::json::object());

// Set by the runtime: where lines go and what frame and time stamp them.
struct Clock {
  std::function<long long()> frame;
  std::function<double()> unscaled_time;
};
void Enable(std::function<void(std::string_view line)> writer, Clock clock);
void Disable();

}  // namespace engine::trace
