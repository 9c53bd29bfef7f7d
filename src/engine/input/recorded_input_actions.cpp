// The input-script actions a recording (--record) writes beyond the hand-made
// ones, each as the window's devices delivered it:
//   {"at": t, "pointer": {"id": 0, "phase": "down", "position": [x, y], "delta": [dx, dy]}}
//                                   a finger (0, 1, ...) or the mouse (-1): down, move, up or cancel
//   {"at": t, "focus": "up"}        the keyboard or pad focus moved (up, down, left, right) or clicked
//   {"at": t, "screen": [w, h, dpi]}  the drawable area changed (headless runs take it)
#include <optional>
#include <string>

#include "engine/core/script_actions.h"
#include "engine/input/input_recorder.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/pointer.h"
#include "engine/window/screen.h"

namespace engine {

namespace {

using nlohmann::json;

std::optional<std::string> TextOf(const json& value) {
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

std::optional<Vector2> PairOf(const json& pair) {
  if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number()) return std::nullopt;
  return Vector2{pair[0].get<float>(), pair[1].get<float>()};
}

void PointerAction(const json& line, int number) {
  const json& p = line["pointer"];
  const std::optional<std::string> phase_name = p.is_object() ? TextOf(p.value("phase", json())) : std::nullopt;
  const std::optional<PointerPhase> phase = phase_name ? PointerPhaseNamed(*phase_name) : std::nullopt;
  const std::optional<Vector2> position = phase ? PairOf(p.value("position", json())) : std::nullopt;
  const std::optional<Vector2> delta = position ? PairOf(p.value("delta", json())) : std::nullopt;
  if (!delta || !p.contains("id") || !p["id"].is_number_integer()) {
    ReportSkippedLine(number,
                      "\"pointer\" needs \"id\": a whole number, \"phase\": down, move, up or cancel, "
                      "\"position\" and \"delta\": [x, y] pixels");
    return;
  }
  DispatchPointer(PointerEvent{p["id"].get<int>(), *phase, *position, *delta});
}

void FocusAction(const json& line, int number) {
  if (line["focus"] == "click") {
    ClickFocus();
    return;
  }
  const std::optional<std::string> name = TextOf(line["focus"]);
  const std::optional<FocusMove> move = name ? FocusMoveNamed(*name) : std::nullopt;
  if (!move) {
    ReportSkippedLine(number, "\"focus\" is up, down, left, right or click");
    return;
  }
  MoveFocus(*move);
}

void ScreenAction(const json& line, int number) {
  const json& s = line["screen"];
  if (!s.is_array() || s.size() != 3 || !s[0].is_number_integer() || !s[1].is_number_integer() ||
      !s[2].is_number() || s[0].get<int>() <= 0 || s[1].get<int>() <= 0 || s[2].get<float>() <= 0.0f) {
    ReportSkippedLine(number, "\"screen\" is [width, height, dpi scale], each above 0");
    return;
  }
  SetScreen(ScreenInfo{s[0].get<int>(), s[1].get<int>(), s[2].get<float>()});
}

[[maybe_unused]] const bool kRegistered = [] {
  RegisterInputAction("pointer", PointerAction);
  RegisterInputAction("focus", FocusAction);
  RegisterInputAction("screen", ScreenAction);
  return true;
}();

}  // namespace
}  // namespace engine
