/*
 * Reads a script in one pass, then plays it back through two independent cursors. Load refuses the
 * whole file at the first bad line, keeps timed actions apart from frame steps and the recording
 * object, and checks action names against the registered ones, so those must be registered before
 * it runs. RunDue then walks the actions by time, while NextStep walks the steps in file order.
 */
#include "engine/runtime/input_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/base/content_error.h"
#include "engine/base/json_text.h"
#include "engine/base/trace.h"
#include "engine/core/hook_guard.h"
#include "platform/log.h"

namespace engine {

namespace {
constexpr std::string_view kStep = "step";
constexpr std::string_view kRecording = "recording";

// Load handles "step" and "recording" itself, so they count as known without being registered.
bool Known(const std::string& key) { return key == kStep || key == kRecording || FindInputAction(key); }
}  // namespace

InputScript InputScript::Load(const std::filesystem::path& file) {
  const std::string shown = file.string();
  std::ifstream in(file);
  if (!in) throw ContentError(shown, "", "cannot be read");
  InputScript script;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    const std::string place = "line " + std::to_string(number);
    ParsedJson parsed = ParseJson(text);
    if (parsed.too_deep)
      throw ContentError(shown, place + ", column " + std::to_string(*parsed.offset + 1), parsed.fault);
    nlohmann::json& line = parsed.value;
    if (!parsed || !line.is_object()) throw ContentError(shown, place, "not a JSON object");
    if (!line.contains("at") || !line["at"].is_number() || line["at"].get<double>() < 0)
      throw ContentError(shown, place, "needs \"at\": seconds, 0 or more");
    std::string action;
    for (auto it = line.begin(); it != line.end(); ++it) {
      // Unknown keys are passed over, so an action may carry extra fields; the line is refused
      // only when no known key is found.
      if (!Known(it.key())) continue;
      if (!action.empty()) throw ContentError(shown, place, "names two actions, '" + action + "' and '" + it.key() + "'");
      action = it.key();
    }
    if (action.empty()) throw ContentError(shown, place, "names no known action beside \"at\"");
    if (action == kStep) {
      const nlohmann::json& step = line[action];
      if (!step.is_number() || !std::isfinite(step.get<double>()) || step.get<double>() <= 0.0)
        throw ContentError(shown, place, "\"step\" is a frame's length in seconds, above 0");
      script.steps_.push_back(step.get<double>());
      continue;
    }
    if (action == kRecording) {
      if (!line[action].is_object() || !script.recording_.is_null())
        throw ContentError(shown, place, "\"recording\" is one object, on one line");
      script.recording_ = line[action];
      continue;
    }
    // The whole line is kept, not just the action's value, so a handler can read the fields beside
    // it.
    script.lines_.push_back(Line{line["at"].get<double>(), action, line, number});
  }
  std::stable_sort(script.lines_.begin(), script.lines_.end(),
                   [](const Line& a, const Line& b) { return a.at < b.at; });
  return script;
}

bool InputScript::Uses(std::string_view action) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) { return line.action == action; });
}

std::optional<double> InputScript::NextStep() {
  if (next_step_ == steps_.size()) return std::nullopt;
  return steps_[next_step_++];
}

void InputScript::RunDue(double now) {
  // Summed frame times can land a hair short: 0.1 added eight times gives 0.7999999999999999, and
  // the tolerance still runs a line due at 0.8.
  while (next_ < lines_.size() && lines_[next_].at <= now + 1e-9) {
    // The cursor moves on before the action runs, so a line that fails is not tried again.
    const Line& line = lines_[next_++];
    GuardedCall("input line " + std::to_string(line.number),
                [&] { (*FindInputAction(line.action))(line.value, line.number); });
  }
}

}  // namespace engine
