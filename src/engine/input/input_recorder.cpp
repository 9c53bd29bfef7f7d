#include "engine/input/input_recorder.h"

#include "engine/base/services.h"
#include "platform/log.h"

namespace engine {

namespace {
using nlohmann::json;

struct ActiveSlot {
  InputRecorder* recorder = nullptr;
};

const char* PhaseName(PointerPhase phase) {
  switch (phase) {
    case PointerPhase::Down: return "down";
    case PointerPhase::Move: return "move";
    case PointerPhase::Up: return "up";
    case PointerPhase::Cancel: return "cancel";
  }
  return "cancel";
}

json Pair(Vector2 v) { return json::array({v.x, v.y}); }
}  // namespace

json ScreenJson(const ScreenInfo& screen) { return json::array({screen.width, screen.height, screen.dpi_scale}); }

InputRecorder::InputRecorder(const std::filesystem::path& file, json how)
    : file_(file), out_(file, std::ios::trunc), screen_(Screen()) {
  if (!out_) return;
  how["screen"] = ScreenJson(screen_);
  Write({{"recording", std::move(how)}});
  out_.flush();
}

void InputRecorder::BeginFrame(double at, double delta) {
  at_ = at;
  Write({{"step", delta}});
}

void InputRecorder::Key(std::string_view name, bool down) { Write({{"key", name}, {"down", down}}); }
void InputRecorder::Pulse(std::string_view name) { Write({{"key", name}, {"pulse", true}}); }
void InputRecorder::Axis(std::string_view axis, float level) {
  // Withdrawing a level that is not there changes nothing; any other setting
  // may reorder the axis's sources, which decides between equal levels.
  const auto it = levels_.try_emplace(std::string(axis), 0.0f).first;
  if (level == 0.0f && it->second == 0.0f) return;
  it->second = level;
  Write({{"axis", axis}, {"value", level}});
}
void InputRecorder::AxisMotion(std::string_view axis, float delta) { Write({{"axis", axis}, {"motion", delta}}); }

void InputRecorder::Pointer(const PointerEvent& event) {
  Write({{"pointer", {{"id", event.pointer},
                      {"phase", PhaseName(event.phase)},
                      {"position", Pair(event.position)},
                      {"delta", Pair(event.delta)}}}});
}

void InputRecorder::Focus(std::string_view move) { Write({{"focus", move}}); }

void InputRecorder::EndFrameInput(const ScreenInfo& screen) {
  if (screen.width != screen_.width || screen.height != screen_.height || screen.dpi_scale != screen_.dpi_scale) {
    screen_ = screen;
    Write({{"screen", ScreenJson(screen)}});
  }
  out_.flush();
  if (!out_ && !failed_) {
    failed_ = true;
    Log::Error("The recording '" + file_.string() + "' cannot be written on: it ends here");
  }
}

void InputRecorder::Write(json line) {
  line["at"] = at_;  // the keys print sorted: "at" comes first
  out_ << line.dump() << '\n';
}

InputRecorder* ActiveRecorder() { return Services::Current().Get<ActiveSlot>().recorder; }
void SetActiveRecorder(InputRecorder* recorder) { Services::Current().Get<ActiveSlot>().recorder = recorder; }

}  // namespace engine
