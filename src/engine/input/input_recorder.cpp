/*
 * Writes a run's input to a text file, one JSON object per line, each stamped with the time of its
 * frame. The first line describes the run and its screen; after that BeginFrame sets the time, the
 * input methods add their lines, and EndFrameInput notes a changed screen and flushes. The active
 * recorder is a plain pointer held by the current services, null when nothing is being recorded.
 */
#include "engine/input/input_recorder.h"

#include <array>
#include <utility>

#include "engine/base/services.h"
#include "platform/log.h"

namespace engine {

namespace {
using nlohmann::json;

struct ActiveSlot {
  InputRecorder* recorder = nullptr;
};

// Read in both directions, by NameIn for writing and ValueIn for parsing, so the two cannot drift
// apart.
constexpr std::array<std::pair<PointerPhase, std::string_view>, 4> kPhases = {{
    {PointerPhase::Down, "down"},
    {PointerPhase::Move, "move"},
    {PointerPhase::Up, "up"},
    {PointerPhase::Cancel, "cancel"},
}};

constexpr std::array<std::pair<FocusMove, std::string_view>, 4> kMoves = {{
    {FocusMove::Up, "up"},
    {FocusMove::Down, "down"},
    {FocusMove::Left, "left"},
    {FocusMove::Right, "right"},
}};

template <class Value, std::size_t N>
std::string_view NameIn(const std::array<std::pair<Value, std::string_view>, N>& table, Value value) {
  // A value without a row gives an empty name.
  for (const auto& [each, name] : table) {
    if (each == value) return name;
  }
  return {};
}

template <class Value, std::size_t N>
std::optional<Value> ValueIn(const std::array<std::pair<Value, std::string_view>, N>& table, std::string_view name) {
  for (const auto& [value, each] : table) {
    if (each == name) return value;
  }
  return std::nullopt;
}

json Pair(Vector2 v) { return json::array({v.x, v.y}); }
}  // namespace

json ScreenJson(const ScreenInfo& screen) { return json::array({screen.width, screen.height, screen.dpi_scale}); }

InputRecorder::InputRecorder(const std::filesystem::path& file, json how)
    : file_(file), out_(file, std::ios::trunc), screen_(Screen()) {
  // If the file cannot be opened nothing is reported yet; EndFrameInput finds the failed stream
  // and logs it.
  if (!out_) return;
  how["screen"] = ScreenJson(screen_);
  Write({{"recording", std::move(how)}});
  out_.flush();
}

void InputRecorder::BeginFrame(double at, double delta) {
  // Set before the write, because Write stamps every line with it, this one included.
  at_ = at;
  Write({{"step", delta}});
}

void InputRecorder::Key(std::string_view name, bool down) { Write({{"key", name}, {"down", down}}); }
void InputRecorder::Pulse(std::string_view name) { Write({{"key", name}, {"pulse", true}}); }
void InputRecorder::Axis(std::string_view axis, float level) {
  // Withdrawing a level that is not there changes nothing; any other setting
  // may reorder the axis's sources, which decides between equal levels.
  const auto it = levels_.try_emplace(std::string(axis), 0.0f).first;
  // Levels of 0.5, 0, 0 write two lines: the last is skipped. A repeated 0.5 is still written.
  if (level == 0.0f && it->second == 0.0f) return;
  it->second = level;
  Write({{"axis", axis}, {"value", level}});
}
void InputRecorder::AxisMotion(std::string_view axis, float delta) { Write({{"axis", axis}, {"motion", delta}}); }
void InputRecorder::GyroMotion(std::string_view axis, float delta) {
  Write({{"axis", axis}, {"motion", delta}, {"from", "gyro"}});
}

void InputRecorder::Pointer(const PointerEvent& event) {
  Write({{"pointer", {{"id", event.pointer},
                      {"phase", PointerPhaseName(event.phase)},
                      {"position", Pair(event.position)},
                      {"delta", Pair(event.delta)}}}});
}

void InputRecorder::Focus(FocusMove move) { Write({{"focus", FocusMoveName(move)}}); }
void InputRecorder::FocusClick() { Write({{"focus", "click"}}); }

void InputRecorder::EndFrameInput(const ScreenInfo& screen) {
  // Compared with the last size written, so a resize gives one line, placed after that frame's
  // input.
  if (screen.width != screen_.width || screen.height != screen_.height || screen.dpi_scale != screen_.dpi_scale) {
    screen_ = screen;
    Write({{"screen", ScreenJson(screen)}});
  }
  // Flushing each frame hands its lines to the system, so a later crash of the program does not
  // lose them.
  out_.flush();
  // The stream stays failed, so the flag limits the message to one instead of one per frame.
  if (!out_ && !failed_) {
    failed_ = true;
    Log::Error("The recording '" + file_.string() + "' cannot be written on: it ends here");
  }
}

void InputRecorder::Write(json line) {
  line["at"] = at_;  // the keys print sorted: "at" comes first
  out_ << line.dump() << '\n';
}

std::string_view PointerPhaseName(PointerPhase phase) { return NameIn(kPhases, phase); }
std::optional<PointerPhase> PointerPhaseNamed(std::string_view name) { return ValueIn(kPhases, name); }
std::string_view FocusMoveName(FocusMove move) { return NameIn(kMoves, move); }
std::optional<FocusMove> FocusMoveNamed(std::string_view name) { return ValueIn(kMoves, name); }

InputRecorder* ActiveRecorder() { return Services::Current().Get<ActiveSlot>().recorder; }
void SetActiveRecorder(InputRecorder* recorder) { Services::Current().Get<ActiveSlot>().recorder = recorder; }

}  // namespace engine
