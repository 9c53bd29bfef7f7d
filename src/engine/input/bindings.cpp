/*
 * Turns the JSON bindings table into InputBindings, checking each entry as it is read and throwing
 * a ContentError at the first fault, so a caller gets a whole table or none. LoadBindings reads
 * the file and hands it to ParseBindings, which sends each list entry through ReadBinding. There
 * the source is read first, then the target, then the tuning values, because which tuning is
 * allowed depends on the other two. A Reader wraps the JSON object at hand and carries the file
 * and place that error messages name.
 */
#include "engine/input/bindings.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/content_error.h"
#include "engine/core/content/json_file.h"

namespace engine {

namespace {

constexpr std::array<std::pair<const char*, MouseInput>, 6> kMouseNames = {{
    {"left", MouseInput::Left},
    {"right", MouseInput::Right},
    {"middle", MouseInput::Middle},
    {"wheel", MouseInput::Wheel},
    {"x", MouseInput::X},
    {"y", MouseInput::Y},
}};

// Typed access to one JSON object. It keeps references to the object and the file name, so both
// must outlive it; the place is its own copy.
class Reader {
 public:
  Reader(const nlohmann::json& object, const std::string& file, std::string place)
      : object_(object), file_(file), place_(std::move(place)) {}

  // An empty key blames the whole object. With place "bindings[2]", key "scale" gives
  // "bindings[2].scale".
  [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
    throw ContentError(file_, key.empty() ? place_ : place_ + "." + key, what);
  }
  bool Has(const char* key) const { return object_.contains(key); }

  std::string Text(const char* key) const {
    // at() throws the JSON library's own exception for an absent key, so callers make sure of the
    // key first, here through OneOf.
    const nlohmann::json& v = object_.at(key);
    if (!v.is_string() || v.get<std::string>().empty()) Fail(key, "expected a name");
    return v.get<std::string>();
  }
  float Number(const char* key, float fallback) const {
    if (!Has(key)) return fallback;
    const nlohmann::json& v = object_.at(key);
    // A key that is present must be valid; the fallback stands in for an absent key, not for a
    // wrong type.
    if (!v.is_number() || !std::isfinite(v.get<double>())) Fail(key, "expected a number");
    return v.get<float>();
  }
  bool Truth(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    if (!object_.at(key).is_boolean()) Fail(key, "expected true or false");
    return object_.at(key).get<bool>();
  }
  // The one key of `keys` present; a fault when none or several are.
  const char* OneOf(std::initializer_list<const char*> keys, const char* what) const {
    const char* found = nullptr;
    for (const char* key : keys) {
      if (!Has(key)) continue;
      // Two inputs or two targets in one entry are a fault of the entry, not of either key, hence
      // the empty key.
      if (found) Fail("", std::string("names more than one ") + what);
      found = key;
    }
    if (!found) Fail("", std::string("names no ") + what);
    return found;
  }

 private:
  const nlohmann::json& object_;
  const std::string& file_;
  std::string place_;
};

void ReadSource(const Reader& in, Binding& b) {
  // Held as a std::string so that the comparisons below compare text, not pointers.
  const std::string source = in.OneOf({"key", "mouse", "pad"}, "input (key, mouse or pad)");
  const std::string name = in.Text(source.c_str());
  if (source == "key") {
    b.from = Binding::From::Key;
    b.code = SDL_GetScancodeFromName(name.c_str());
    // SDL reports an unknown name as SDL_SCANCODE_UNKNOWN rather than failing, so it has to be
    // caught here or the binding would wait for no real key.
    if (b.code == SDL_SCANCODE_UNKNOWN) in.Fail("key", "no key '" + name + "'");
  } else if (source == "mouse") {
    b.from = Binding::From::Mouse;
    auto it = std::find_if(kMouseNames.begin(), kMouseNames.end(),
                           [&](const auto& entry) { return name == entry.first; });
    if (it == kMouseNames.end())
      in.Fail("mouse", "no mouse input '" + name + "' (left, right, middle, wheel, x, y)");
    b.code = static_cast<int>(it->second);
  } else if (const auto button = SDL_GameControllerGetButtonFromString(name.c_str());
             button != SDL_CONTROLLER_BUTTON_INVALID) {
    // Buttons and axes share the "pad" key: the name is tried as a button first, then as an axis.
    // "a" ends here, "lefty" in the next branch.
    b.from = Binding::From::PadButton;
    b.code = button;
  } else if (const auto axis = SDL_GameControllerGetAxisFromString(name.c_str());
             axis != SDL_CONTROLLER_AXIS_INVALID) {
    b.from = Binding::From::PadAxis;
    b.code = axis;
  } else {
    in.Fail("pad", "no gamepad button or axis '" + name + "'");
  }
}

// A "press" name must be a known virtual key, while a button or axis takes any name that isn't
// empty and keeps it as text.
void ReadTarget(const Reader& in, Binding& b) {
  const std::string target =
      in.OneOf({"press", "button", "axis"}, "target (press, button or axis)");
  const std::string name = in.Text(target.c_str());
  if (target == "press") {
    b.to = Binding::To::Key;
    const auto key = VirtualKeyFromName(name);
    if (!key) in.Fail("press", "no virtual key '" + name + "' (F, A, W, K, G, T, E, R, N, Back)");
    b.key = *key;
  } else {
    b.to = target == "button" ? Binding::To::Button : Binding::To::Axis;
    b.name = name;
  }
}

// Each tuning value belongs to one kind of binding; elsewhere it is a mistake.
void ReadTuning(const Reader& in, Binding& b) {
  // Depends on b.from and b.code, so ReadSource must have filled them in already.
  const bool continuous = b.continuous();
  const bool to_axis = b.to == Binding::To::Axis;
  const bool mouse_motion = continuous && b.from == Binding::From::Mouse;
  if (mouse_motion && !to_axis) in.Fail("", "mouse motion feeds an axis only");
  // These checks look at whether the key is there, not at its value, so writing out a default in
  // the wrong kind of binding fails too. For example, "righttrigger" pressing F may have a
  // threshold, but a scale is refused because its target is no axis.
  if (in.Has("value") && (continuous || !to_axis))
    in.Fail("value", "only an on/off input to an axis has a value");
  if (in.Has("scale") && (!continuous || !to_axis))
    in.Fail("scale", "only a continuous input to an axis has a scale");
  if (in.Has("dead_zone") && b.from != Binding::From::PadAxis)
    in.Fail("dead_zone", "only a gamepad axis has a dead zone");
  if (in.Has("threshold") && (b.from != Binding::From::PadAxis || to_axis))
    in.Fail("threshold", "only a gamepad axis that presses has a threshold");
  // Absent keys keep the defaults that Binding itself declares, so those are stated in one place.
  b.value = in.Number("value", b.value);
  b.scale = in.Number("scale", b.scale);
  b.dead_zone = in.Number("dead_zone", b.dead_zone);
  // At 1 the dead zone would cover the full travel and leave no rest to spread over 0 to 1.
  if (b.dead_zone < 0.0f || b.dead_zone >= 1.0f)
    in.Fail("dead_zone", "expected 0 or more, below 1");
  b.threshold = in.Number("threshold", b.threshold);
  // The sign picks the direction: 0.5 presses at 0.5 and above, -0.5 at -0.5 and below. Zero has
  // no direction and is where a stick rests.
  if (b.threshold == 0.0f || std::fabs(b.threshold) > 1.0f)
    in.Fail("threshold", "expected a number from -1 to 1, not 0");
}

Binding ReadBinding(const nlohmann::json& json, const std::string& file, const std::string& place) {
  // Checked before any key lookup, so that a bare string or number in the list gets a message that
  // fits.
  if (!json.is_object()) throw ContentError(file, place, "expected an object");
  RequireKnownKeys(json,
                   {"key", "mouse", "pad", "press", "button", "axis", "value", "scale", "dead_zone",
                    "threshold"},
                   file, place);
  const Reader in(json, file, place);
  Binding b;
  ReadSource(in, b);
  ReadTarget(in, b);
  ReadTuning(in, b);
  return b;
}

// Keys left out keep the AxisSmoothing defaults.
AxisSmoothing ReadSmoothing(const nlohmann::json& json, const std::string& file) {
  if (!json.is_object()) throw ContentError(file, "standard_axes", "expected an object");
  RequireKnownKeys(json, {"sensitivity", "gravity", "snap"}, file, "standard_axes");
  const Reader in(json, file, "standard_axes");
  AxisSmoothing s;
  s.sensitivity = in.Number("sensitivity", s.sensitivity);
  // SmoothAxis steps by rate times seconds: a rate of 0 would freeze the axis.
  if (s.sensitivity <= 0.0f) in.Fail("sensitivity", "expected units per second, above 0");
  s.gravity = in.Number("gravity", s.gravity);
  if (s.gravity <= 0.0f) in.Fail("gravity", "expected units per second, above 0");
  s.snap = in.Truth("snap", s.snap);
  return s;
}

}  // namespace

// The meaning of `code` depends on `from`, so the mouse codes are compared only for a mouse
// binding. The wheel counts as on/off.
bool Binding::continuous() const {
  if (from == From::PadAxis) return true;
  return from == From::Mouse &&
         (code == static_cast<int>(MouseInput::X) || code == static_cast<int>(MouseInput::Y));
}

InputBindings ParseBindings(const nlohmann::json& table, const std::string& file) {
  if (!table.is_object()) throw ContentError(file, "", "expected an object");
  RequireKnownKeys(table, {"standard_axes", "bindings"}, file, "");
  InputBindings result;
  // This section may be absent, leaving the default smoothing; "bindings" is required, though its
  // list may be empty.
  if (table.contains("standard_axes"))
    result.standard_axes = ReadSmoothing(table["standard_axes"], file);
  // contains() has to come first, as operator[] on a const JSON object requires the key to exist.
  if (!table.contains("bindings") || !table["bindings"].is_array())
    throw ContentError(file, "bindings", "expected a list of bindings");
  const nlohmann::json& list = table["bindings"];
  // Places count from 0, so a fault in the third entry is reported at "bindings[2]".
  for (std::size_t i = 0; i < list.size(); ++i)
    result.bindings.push_back(ReadBinding(list[i], file, "bindings[" + std::to_string(i) + "]"));
  return result;
}

// The path is for opening the file; shown_name is what the error messages from parsing carry.
InputBindings LoadBindings(const std::filesystem::path& path, const std::string& shown_name) {
  return ParseBindings(LoadJsonFile(path, shown_name), shown_name);
}

}  // namespace engine
