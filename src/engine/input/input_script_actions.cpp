// The input-script actions of the touch controls. Each gets its whole line:
//   {"at": t, "key": "F", "down": true}     a virtual key, a keyboard key ("LeftControl")
//                                           or a named button ("Jump")
//   {"at": t, "key": "N", "pulse": true}    pressed and let go at once (a wheel step)
//   {"at": t, "axis": "Mouse X", "value": 0.4, "for": 0.5}   ("for" left out: until set again)
//   {"at": t, "axis": "Mouse X", "motion": 3.5}   added to the next frame's value (the mouse)
//   {"at": t, "axis": "Mouse X", "motion": 0.2, "from": "gyro"}   the same, from a gyroscope
//   {"at": t, "tap": "Canvas/Pause"}        down at the object's centre, up on the next frame
//   {"at": t, "tap": {"caption": "PLAY"}}   at the centre of the button a finger can press that reads so
//   {"at": t, "drag": {"from": [x, y], "to": "Canvas/Stick", "for": 0.5, "pointer": 1}}
// Positions are pixels from the bottom left, object paths (their centres) or
// captions of pressable buttons (platform/ui_reach.h).
#include <cmath>
#include <optional>

#include "engine/base/trace.h"
#include "engine/core/script_actions.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/layout.h"
#include "platform/ui.h"
#include "platform/ui_reach.h"

namespace engine {

namespace {

using nlohmann::json;

bool IsSeconds(const json& v) {
  return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0.0;
}

std::optional<Vector2> CentreOfCaptioned(const json& caption, int line, const std::string& what) {
  if (!caption.is_string()) {
    ReportSkippedLine(line, what + ": \"caption\" is a text");
    return std::nullopt;
  }
  const Button* button = PressableButtonCaptioned(caption.get<std::string>());
  if (!button) {
    ReportSkippedLine(line, "no button reading '" + caption.get<std::string>() + "' can be pressed");
    return std::nullopt;
  }
  return ScreenRectOf(button->gameObject())->center();
}

// [x, y] pixels, the centre of an object's rectangle on the screen, or of a
// pressable button found by its caption.
std::optional<Vector2> PointOf(const json& where, int line, const std::string& what) {
  if (where.is_array() && where.size() == 2 && where[0].is_number() && where[1].is_number())
    return Vector2{where[0].get<float>(), where[1].get<float>()};
  if (where.is_object() && where.size() == 1 && where.contains("caption"))
    return CentreOfCaptioned(where["caption"], line, what);
  if (!where.is_string()) {
    ReportSkippedLine(line, what + " is [x, y] pixels or an object path");
    return std::nullopt;
  }
  const std::string path = where.get<std::string>();
  GameObject* object = World::Current()->FindPath(path);
  if (!object) {
    ReportSkippedLine(line, "no object at '" + path + "'");
    return std::nullopt;
  }
  const UiRect* rect = object->GetComponent<UiRect>();
  const Rect screen = rect ? rect->screenRect() : Rect{};
  if (screen.width <= 0.0f || screen.height <= 0.0f) {
    ReportSkippedLine(line, "'" + path + "' has no rectangle on the screen");
    return std::nullopt;
  }
  return screen.center();
}

json Pixels(Vector2 p) { return json::array({p.x, p.y}); }

void KeyAction(const json& line, int number) {
  const bool pulse = line.contains("pulse") && line["pulse"] == true;
  if (!line["key"].is_string() || (!pulse && (!line.contains("down") || !line["down"].is_boolean()))) {
    ReportSkippedLine(number, "needs \"key\": a name and \"down\": true or false");
    return;
  }
  const std::string name = line["key"].get<std::string>();
  if (pulse)
    Scripted().Pulse(name);
  else
    Scripted().SetNamed(name, line["down"].get<bool>());
}

void AxisAction(const json& line, int number) {
  if (line["axis"].is_string() && line.contains("motion") && line["motion"].is_number()) {
    const bool gyro = line.contains("from") && line["from"] == "gyro";
    if (line.contains("from") && !gyro) {
      ReportSkippedLine(number, "takes \"from\": \"gyro\" or no \"from\"");
      return;
    }
    // A gyroscope's turn leaves the last motion's source as it was, as it does live.
    Scripted().AddMotion(line["axis"].get<std::string>(), line["motion"].get<float>(),
                         gyro ? std::nullopt : std::optional<SourceKind>(SourceKind::Device));
    return;
  }
  if (!line["axis"].is_string() || !line.contains("value") || !line["value"].is_number()) {
    ReportSkippedLine(number, "needs \"axis\": a name and \"value\": a number");
    return;
  }
  std::optional<double> until;
  if (line.contains("for")) {
    if (!IsSeconds(line["for"])) {
      ReportSkippedLine(number, "\"for\" is seconds, 0 or more");
      return;
    }
    until = World::Current()->clock().unscaledTime() + line["for"].get<double>();
  }
  Scripted().SetAxis(line["axis"].get<std::string>(), line["value"].get<float>(), until);
}

void TapAction(const json& line, int number) {
  const std::optional<Vector2> at = PointOf(line["tap"], number, "\"tap\"");
  if (!at) return;
  const bool taken = Scripted().Tap(*at, World::Current()->clock().frame());
  trace::Emit("tap", {{"line", number}, {"at", Pixels(*at)}, {"taken", taken}});
}

void DragAction(const json& line, int number) {
  const json& drag = line["drag"];
  if (!drag.is_object() || !drag.contains("from") || !drag.contains("to") ||
      !drag.contains("for") || !IsSeconds(drag["for"])) {
    ReportSkippedLine(number, "\"drag\" needs \"from\", \"to\" and \"for\": seconds");
    return;
  }
  if (drag.contains("pointer") && !drag["pointer"].is_number_integer()) {
    ReportSkippedLine(number, "\"pointer\" is a whole number");
    return;
  }
  const std::optional<Vector2> from = PointOf(drag["from"], number, "\"from\"");
  const std::optional<Vector2> to = from ? PointOf(drag["to"], number, "\"to\"") : std::nullopt;
  if (!to) return;
  const int pointer =
      drag.contains("pointer") ? drag["pointer"].get<int>() : Scripted().FreshPointer();
  const Clock& clock = World::Current()->clock();
  const bool taken = Scripted().Drag(*from, *to, drag["for"].get<double>(), pointer,
                                     clock.unscaledTime(), clock.frame());
  trace::Emit("drag",
              {{"line", number}, {"from", Pixels(*from)}, {"to", Pixels(*to)}, {"taken", taken}});
}

[[maybe_unused]] const bool kRegistered = [] {
  RegisterInputAction("key", KeyAction);
  RegisterInputAction("axis", AxisAction);
  RegisterInputAction("tap", TapAction);
  RegisterInputAction("drag", DragAction);
  return true;
}();

}  // namespace
}  // namespace engine
