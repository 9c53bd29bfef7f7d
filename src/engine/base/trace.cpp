/*
 * Turns events into single-line JSON objects and hands them to the writer given to Enable. The
 * writer doubles as the on switch: without one, Emit returns early. Trace::Emit gathers the typed
 * fields into a JSON object and passes it to engine::trace::Emit, which adds the stamps.
 */
#include "engine/base/trace.h"

#include <cmath>

#include "platform/trace.h"

namespace engine::trace {
namespace {
struct State {
  std::function<void(std::string_view)> writer;
  Clock clock;
};
State& Current() {
  static State state;
  return state;
}
}  // namespace

bool Enabled() { return static_cast<bool>(Current().writer); }

void Emit(std::string_view ev, const nlohmann::json& fields) {
  State& s = Current();
  if (!s.writer) return;
  // ordered_json keeps insertion order, so frame, t and ev come first. An event field with one of
  // those names replaces the stamp's value in its place.
  nlohmann::ordered_json line;
  line["frame"] = s.clock.frame ? s.clock.frame() : 0;
  // Microseconds are plenty and keep the lines readable.
  line["t"] = s.clock.unscaled_time ? std::round(s.clock.unscaled_time() * 1e6) / 1e6 : 0.0;
  line["ev"] = ev;
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  // An indent of -1 keeps the object on one line, and the replace handler swaps invalid UTF-8 for
  // a replacement character where dump would otherwise throw.
  s.writer(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Enable(std::function<void(std::string_view)> writer, Clock clock) {
  Current() = State{std::move(writer), std::move(clock)};
}

void Disable() { Current() = State{}; }

}  // namespace engine::trace

void Trace::Emit(std::string_view ev, std::initializer_list<TraceField> fields) {
  // Checked here as well, so that a disabled trace costs no JSON building.
  if (!engine::trace::Enabled()) return;
  nlohmann::json object = nlohmann::json::object();
  for (const TraceField& field : fields)
    std::visit([&](const auto& value) { object[field.key] = value; }, field.value);
  engine::trace::Emit(ev, object);
}
