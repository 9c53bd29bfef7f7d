/*
 * Puts the facts a replay needs into a recording's JSON header, and reads such a header back at
 * replay time: the start screen comes out as a value, a differing seed or start time as a log
 * warning. Nothing here stops a replay; a missing entry simply yields no screen or no warning.
 */
#include "engine/runtime/recording.h"

#include <string>

#include "platform/log.h"

namespace engine {

nlohmann::json RecordingHeader(const RunOptions& options, std::int64_t start_millis) {
  const std::string now = FormatUtc(start_millis);
  const std::string seed = std::to_string(options.seed);
  return {{"seed", options.seed},
          {"now", now},
          {"replay", "salvo --headless --input " + options.record.string() + " --seed " + seed + " --now " + now}};
}

std::optional<ScreenInfo> RecordedScreen(const nlohmann::json& recording) {
  const nlohmann::json& s = recording.value("screen", nlohmann::json());
  if (!s.is_array() || s.size() != 3 || !s[0].is_number_integer() || !s[1].is_number_integer() || !s[2].is_number())
    return std::nullopt;
  const ScreenInfo screen{s[0].get<int>(), s[1].get<int>(), s[2].get<float>()};
  // A well-typed array can still be unusable: [1280, 0, 1.0] passes the check above and is turned
  // down here.
  if (screen.width <= 0 || screen.height <= 0 || screen.dpi_scale <= 0.0f) return std::nullopt;
  return screen;
}

void WarnOfReplayDifferences(const nlohmann::json& recording, const RunOptions& options) {
  const std::string tail = ": the replay will not follow the recorded run";
  if (recording.contains("seed") && recording["seed"] != options.seed)
    Log::Warning("The recording was made with --seed " + recording["seed"].dump() + ", this run has --seed " +
                 std::to_string(options.seed) + tail);
  if (!recording.contains("now") || !recording["now"].is_string()) return;
  const std::string now = recording["now"].get<std::string>();
  // Compared as formatted text, the form RecordingHeader stores. A run without --now warns too,
  // since its start time is not pinned.
  if (!options.now_millis || FormatUtc(*options.now_millis) != now)
    Log::Warning("The recording started at --now " + now + ", this run " +
                 (options.now_millis ? "at " + FormatUtc(*options.now_millis) : std::string("has no --now")) + tail);
}

}  // namespace engine
