#pragma once
// Recording a windowed run (--record) and replaying it: the first line of a
// recording, and what a replay takes from it.
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/runtime/options.h"
#include "engine/window/screen.h"

namespace engine {

// The recording's own line: the seed and start time a replay is given, and
// the command that replays it.
nlohmann::json RecordingHeader(const RunOptions& options, std::int64_t start_millis);

// The screen the run started on (a headless replay starts on it too).
std::optional<ScreenInfo> RecordedScreen(const nlohmann::json& recording);

// A warning for each way this run differs from the recorded one (the seed,
// the start time), as the replay would then go its own way.
void WarnOfReplayDifferences(const nlohmann::json& recording, const RunOptions& options);

}  // namespace engine
