/*
 * Turns one controller's JSON into ControllerData, or throws a ContentError at the first fault
 * with the place where it was found. Reader goes down the document from parameters to layers,
 * states, tracks and transitions, passing along a place string that grows at each level. Names
 * become indices on the way, so whatever is referred to has to be read before what refers to it.
 * Parameters and slots gather in data_ for the whole controller, while each layer is built apart
 * and appended when complete.
 */
#include "engine/animation/controller_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/animation/behaviour_registry.h"
#include "engine/base/content_error.h"
#include "engine/base/json_text.h"
#include "engine/core/content/json_file.h"
#include "platform/reflect.h"

namespace engine {

namespace {

// Reserved as the "from" of transitions that may start in whatever state is playing. ReadLayer
// refuses it as a state name so that the two cannot be confused.
constexpr const char* kAnyState = "Any State";

const std::map<std::string, ParameterType, std::less<>>& ParameterTypes() {
  static const std::map<std::string, ParameterType, std::less<>> types{
      {"trigger", ParameterType::Trigger},
      {"bool", ParameterType::Bool},
      {"int", ParameterType::Int},
      {"float", ParameterType::Float}};
  return types;
}
constexpr long long kIntMax = std::numeric_limits<int>::max();

class Reader {
 public:
  // file_ stays a reference to the caller's string, which must live as long as the Reader.
  Reader(const std::string& name, const std::string& file) : file_(file) {
    data_.name = name;
    data_.file = file;
  }

  // Parameters come first because conditions in the layers look them up in data_. The result is
  // moved out at the end, so a Reader serves for a single document.
  ControllerData Read(const nlohmann::json& json) {
    RequireObject(json, "");
    RequireKnownKeys(json, {"parameters", "layers"}, file_, "");
    if (json.contains("parameters")) ReadParameters(json["parameters"]);
    // The order of the tests matters: operator[] on a const JSON object requires the key to exist,
    // so contains has to come first.
    if (!json.contains("layers") || !json["layers"].is_array() || json["layers"].empty())
      Fail("layers", "expected a list of at least one layer");
    for (std::size_t i = 0; i < json["layers"].size(); ++i)
      data_.layers.push_back(ReadLayer(json["layers"][i], "layers[" + std::to_string(i) + "]"));
    return std::move(data_);
  }

 private:
  [[noreturn]] void Fail(const std::string& place, const std::string& what) const {
    throw ContentError(file_, place, what);
  }

  void RequireObject(const nlohmann::json& v, const std::string& place) const {
    if (!v.is_object()) Fail(place, "expected a JSON object");
  }

  // JSON numbers may exceed what a float holds. 1e39, above the float maximum of about 3.4e38,
  // becomes infinite and is refused here.
  float Number(const nlohmann::json& v, const std::string& place) const {
    if (!v.is_number()) Fail(place, "expected a number, found " + Excerpt(v));
    const float number = v.get<float>();
    if (!std::isfinite(number)) Fail(place, "the number is out of range");
    return number;
  }

  float NotNegative(const nlohmann::json& v, const std::string& place) const {
    const float number = Number(v, place);
    if (number < 0.0f) Fail(place, "expected 0 or more, found " + Excerpt(v));
    return number;
  }

  // The unsigned test precedes the signed reads, because 18446744073709551615 read as long long
  // would wrap to -1 and seem to fit. 2147483648 is refused as one too many, and 3.0 because it is
  // stored as a floating-point number.
  int Integer(const nlohmann::json& v, const std::string& place) const {
    const bool fits = v.is_number_integer() &&
                      !(v.is_number_unsigned() && v.get<unsigned long long>() > kIntMax) &&
                      v.get<long long>() >= std::numeric_limits<int>::min() &&
                      v.get<long long>() <= kIntMax;
    if (!fits) Fail(place, "expected a 32-bit whole number, found " + Excerpt(v));
    return v.get<int>();
  }

  bool Flag(const nlohmann::json& v, const std::string& place) const {
    if (!v.is_boolean()) Fail(place, "expected true or false, found " + Excerpt(v));
    return v.get<bool>();
  }

  // Returns a reference into the document instead of a copy, valid only while that JSON value
  // lives.
  const std::string& Text(const nlohmann::json& v, const std::string& place) const {
    if (!v.is_string()) Fail(place, "expected a name, found " + Excerpt(v));
    return v.get_ref<const std::string&>();
  }

  // The JSON library iterates an object in key order, so a parameter's index follows the sorted
  // names and not the order written in the file.
  void ReadParameters(const nlohmann::json& parameters) {
    RequireObject(parameters, "parameters");
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
      const std::string place = "parameters." + it.key();
      const nlohmann::json& declared = it.value();
      RequireObject(declared, place);
      RequireKnownKeys(declared, {"type", "default"}, file_, place);
      if (!declared.contains("type"))
        Fail(place, "needs its \"type\" (trigger, bool, int or float)");
      auto type = ParameterTypes().find(Text(declared["type"], place + ".type"));
      if (type == ParameterTypes().end())
        Fail(place + ".type", "expected trigger, bool, int or float");
      // Without a "default" the initial value stays false, 0 and 0.0.
      ParameterDef def{it.key(), type->second, {}};
      if (declared.contains("default")) {
        const std::string at = place + ".default";
        // Triggers and bools share the flag member, so a trigger with default true starts out set.
        switch (def.type) {
          case ParameterType::Trigger:
          case ParameterType::Bool: def.initial.flag = Flag(declared["default"], at); break;
          case ParameterType::Int: def.initial.integer = Integer(declared["default"], at); break;
          case ParameterType::Float: def.initial.number = Number(declared["default"], at); break;
        }
      }
      data_.parameters.push_back(std::move(def));
    }
  }

  // States are read before "defaultState" and "transitions", since both are resolved by searching
  // layer.states. The order of these keys in the file is therefore free.
  LayerDef ReadLayer(const nlohmann::json& json, const std::string& place) {
    RequireObject(json, place);
    RequireKnownKeys(json, {"name", "defaultState", "states", "transitions"}, file_, place);
    LayerDef layer;
    if (json.contains("name")) layer.name = Text(json["name"], place + ".name");
    if (!json.contains("states") || !json["states"].is_object() || json["states"].empty())
      Fail(place + ".states", "expected an object of at least one state by name");
    // State indices follow the sorted names as well: "Walk" written before "Idle" still gives Idle
    // 0 and Walk 1. The default state has to be named for that reason, and is not simply the
    // first.
    for (auto it = json["states"].begin(); it != json["states"].end(); ++it) {
      if (it.key() == kAnyState) Fail(place + ".states", "\"Any State\" is not a state's name");
      layer.states.push_back(ReadState(it.key(), it.value(), place + ".states." + it.key()));
    }
    if (!json.contains("defaultState")) Fail(place, "needs its \"defaultState\"");
    layer.default_state = StateIndex(layer, json["defaultState"], place + ".defaultState");
    if (json.contains("transitions"))
      ReadTransitions(layer, json["transitions"], place + ".transitions");
    return layer;
  }

  // Turns a state's name into its index within this layer alone; a state of another layer is not
  // found. Text has proved the value to be a string before the error message reads it as one.
  int StateIndex(const LayerDef& layer, const nlohmann::json& v, const std::string& place) const {
    const int index = layer.FindState(Text(v, place));
    if (index < 0) Fail(place, "no state '" + v.get<std::string>() + "' in this layer");
    return index;
  }

  // The length is read and checked before the tracks, because key times are tested against it.
  StateDef ReadState(const std::string& name, const nlohmann::json& json,
                     const std::string& place) {
    RequireObject(json, place);
    RequireKnownKeys(json, {"length", "loop", "tracks", "behaviours"}, file_, place);
    StateDef state;
    state.name = name;
    if (!json.contains("length")) Fail(place, "needs its \"length\" in seconds");
    state.length = Number(json["length"], place + ".length");
    if (state.length <= 0.0f) Fail(place + ".length", "a state lasts more than 0 seconds");
    if (json.contains("loop")) state.loop = Flag(json["loop"], place + ".loop");
    if (json.contains("tracks")) {
      const nlohmann::json& tracks = json["tracks"];
      RequireObject(tracks, place + ".tracks");
      for (auto it = tracks.begin(); it != tracks.end(); ++it)
        state.tracks.push_back(
            ReadTrack(it.key(), it.value(), state.length, place + ".tracks." + it.key()));
    }
    if (json.contains("behaviours")) {
      const nlohmann::json& list = json["behaviours"];
      if (!list.is_array()) Fail(place + ".behaviours", "expected a list of behaviours");
      for (std::size_t i = 0; i < list.size(); ++i)
        state.behaviours.push_back(
            ReadBehaviour(list[i], place + ".behaviours[" + std::to_string(i) + "]"));
    }
    return state;
  }

  TransformTrack ReadTrack(const std::string& path, const nlohmann::json& json, float length,
                           const std::string& place) {
    RequireObject(json, place);
    RequireKnownKeys(json, {"position", "rotation", "scale"}, file_, place);
    // An empty object would otherwise pass and claim a slot without animating anything.
    if (json.empty()) Fail(place, "keys none of position, rotation and scale");
    TransformTrack track;
    track.slot = SlotOf(path);
    // This reference into a growing vector holds because SlotOf has already added its entry and
    // ReadCurve adds none. Calling SlotOf again before the last use could leave it dangling.
    AnimatedSlot& slot = data_.slots[static_cast<std::size_t>(track.slot)];
    if (json.contains("position")) {
      track.position = ReadCurve(json["position"], length, place + ".position");
      // Slot flags are only ever turned on, so they gather what any state of any layer keys for
      // this path.
      slot.position = true;
    }
    if (json.contains("rotation")) {
      track.rotation = ReadCurve(json["rotation"], length, place + ".rotation");
      slot.rotation = true;
    }
    if (json.contains("scale")) {
      track.scale = ReadCurve(json["scale"], length, place + ".scale");
      slot.scale = true;
    }
    return track;
  }

  // Gives each path one slot across all layers and states. If "Arm" comes first and "Leg" second
  // they get 0 and 1, and a later "Arm" gets 0 again. Paths are compared as plain text.
  int SlotOf(const std::string& path) {
    for (std::size_t i = 0; i < data_.slots.size(); ++i) {
      if (data_.slots[i].path == path) return static_cast<int>(i);
    }
    data_.slots.push_back(AnimatedSlot{path});
    return static_cast<int>(data_.slots.size() - 1);
  }

  // Splits keys of [seconds, [x, y, z]] into three curves with the same times. One key is enough,
  // and none need lie at 0 or at the end.
  Vector3Curve ReadCurve(const nlohmann::json& json, float length, const std::string& place) const {
    if (!json.is_array() || json.empty())
      Fail(place, "expected a list of [seconds, [x, y, z]] keys");
    std::vector<Vector2> x, y, z;
    for (std::size_t i = 0; i < json.size(); ++i) {
      const std::string at = place + "[" + std::to_string(i) + "]";
      const nlohmann::json& key = json[i];
      if (!key.is_array() || key.size() != 2 || !key[1].is_array() || key[1].size() != 3)
        Fail(at, "expected [seconds, [x, y, z]], found " + Excerpt(key));
      const float time = Number(key[0], at + "[0]");
      if (time < 0.0f || time > length) Fail(at + "[0]", "a key lies within the state's length");
      // Times must strictly increase: with length 1, the times 0, 0.5, 1 pass while 0, 0.5, 0.5
      // fail at the third key. Testing x alone suffices, as y and z receive the same times.
      if (!x.empty() && time <= x.back().x) Fail(at + "[0]", "keys go forward in time");
      x.push_back({time, Number(key[1][0], at + "[1][0]")});
      y.push_back({time, Number(key[1][1], at + "[1][1]")});
      z.push_back({time, Number(key[1][2], at + "[1][2]")});
    }
    Vector3Curve curve;
    curve.x.setPoints(std::move(x));
    curve.y.setPoints(std::move(y));
    curve.z.setPoints(std::move(z));
    return curve;
  }

  BehaviourDef ReadBehaviour(const nlohmann::json& json, const std::string& place) const {
    RequireObject(json, place);
    RequireKnownKeys(json, {"type", "fields"}, file_, place);
    if (!json.contains("type")) Fail(place, "needs its \"type\"");
    const std::string& type_name = Text(json["type"], place + ".type");
    BehaviourDef def;
    def.create = FindBehaviour(type_name);
    def.type = FindType(type_name);
    // Both lookups must succeed: the factory makes the object, and the type information lets its
    // fields be filled.
    if (!def.create || !def.type)
      Fail(place + ".type", "unknown behaviour type '" + type_name + "'");
    def.fields = json.contains("fields") ? json["fields"] : nlohmann::json::object();
    RequireObject(def.fields, place + ".fields");
    // Set before the trial below, whose error messages start from def.place.
    def.place = place;
    // The instance is dropped at once. Making it here brings a bad field value to light at load,
    // not when an AnimatorRuntime is first built, but it also means that the behaviour's
    // constructor runs during loading.
    InstantiateBehaviour(def, file_);  // proves every value fits
    return def;
  }

  // Files each transition under its source state, or under any_state, keeping the order of the
  // list among those with the same source.
  void ReadTransitions(LayerDef& layer, const nlohmann::json& list,
                       const std::string& place) const {
    if (!list.is_array()) Fail(place, "expected a list of transitions");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string at = place + "[" + std::to_string(i) + "]";
      const nlohmann::json& json = list[i];
      RequireObject(json, at);
      RequireKnownKeys(json, {"from", "to", "conditions", "exitTime", "duration"}, file_, at);
      if (!json.contains("from") || !json.contains("to")) Fail(at, "needs \"from\" and \"to\"");
      TransitionDef transition;
      // "Any State" fails here as a target, because no state can have that name.
      transition.target = StateIndex(layer, json["to"], at + ".to");
      if (json.contains("conditions"))
        transition.conditions = ReadConditions(json["conditions"], at + ".conditions");
      if (json.contains("exitTime"))
        transition.exit_time = NotNegative(json["exitTime"], at + ".exitTime");
      if (json.contains("duration"))
        transition.duration = NotNegative(json["duration"], at + ".duration");
      // The presence of the exit time counts, not its value: "exitTime": 0 is enough on its own,
      // while an empty "conditions" list counts as no condition.
      if (transition.conditions.empty() && !transition.exit_time)
        Fail(at, "a transition needs a condition or an exit time");
      if (Text(json["from"], at + ".from") == kAnyState) {
        layer.any_state.push_back(std::move(transition));
      } else {
        const int from = StateIndex(layer, json["from"], at + ".from");
        layer.states[static_cast<std::size_t>(from)].transitions.push_back(std::move(transition));
      }
    }
  }

  std::vector<ConditionDef> ReadConditions(const nlohmann::json& list,
                                           const std::string& place) const {
    if (!list.is_array()) Fail(place, "expected a list of conditions");
    std::vector<ConditionDef> conditions;
    for (std::size_t i = 0; i < list.size(); ++i)
      conditions.push_back(ReadCondition(list[i], place + "[" + std::to_string(i) + "]"));
    return conditions;
  }

  // The key that names the parameter also states its type, as in {"int": "combo", "greater": 2}.
  // That type selects which other keys are allowed.
  ConditionDef ReadCondition(const nlohmann::json& json, const std::string& place) const {
    RequireObject(json, place);
    const auto& kinds = ParameterTypes();
    // Takes the first match in map order: bool, float, int, trigger. An object with two type keys
    // is refused later, where the second one counts as an unknown key or comparison.
    const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                   [&](const auto& k) { return json.contains(k.first); });
    if (kind == kinds.end())
      Fail(place, "expected {\"trigger\"|\"bool\"|\"int\"|\"float\": parameter, ...}");
    const std::string& parameter_name = Text(json[kind->first], place + "." + kind->first);
    ConditionDef condition;
    condition.parameter = data_.FindParameter(parameter_name);
    // The index is tested before it is used, since -1 means not found. A parameter of another type
    // is refused too: an "int" condition cannot test a float parameter.
    if (condition.parameter < 0 ||
        data_.parameters[static_cast<std::size_t>(condition.parameter)].type != kind->second)
      Fail(place, "no " + kind->first + " parameter '" + parameter_name + "'");
    switch (kind->second) {
      case ParameterType::Trigger:
        RequireKnownKeys(json, {"trigger"}, file_, place);
        condition.mode = ConditionMode::TriggerSet;
        break;
      case ParameterType::Bool:
        RequireKnownKeys(json, {"bool", "is"}, file_, place);
        if (!json.contains("is")) Fail(place, "needs \"is\": true or false");
        condition.mode =
            Flag(json["is"], place + ".is") ? ConditionMode::BoolTrue : ConditionMode::BoolFalse;
        break;
      case ParameterType::Int: {
        // Static because Comparison returns a reference to an entry of this map, which the names
        // bound below go on using.
        static const std::map<std::string, ConditionMode, std::less<>> kModes{
            {"equals", ConditionMode::IntEquals},
            {"notEquals", ConditionMode::IntNotEquals},
            {"greater", ConditionMode::IntGreater},
            {"less", ConditionMode::IntLess}};
        const auto& [key, mode] = Comparison(json, "int", kModes, place);
        condition.mode = mode;
        condition.integer = Integer(json[key], place + "." + key);
        break;
      }
      case ParameterType::Float: {
        static const std::map<std::string, ConditionMode, std::less<>> kModes{
            {"greater", ConditionMode::FloatGreater}, {"less", ConditionMode::FloatLess}};
        const auto& [key, mode] = Comparison(json, "float", kModes, place);
        condition.mode = mode;
        condition.number = Number(json[key], place + "." + key);
        break;
      }
    }
    return condition;
  }

  // The one comparison key beside the parameter.
  const std::pair<const std::string, ConditionMode>& Comparison(
      const nlohmann::json& json, const std::string& kind,
      const std::map<std::string, ConditionMode, std::less<>>& modes,
      const std::string& place) const {
    // Lists the accepted keys for the error messages, in map order: "equals, greater, less,
    // notEquals" for an int.
    std::string names;
    for (const auto& [key, mode] : modes) names += (names.empty() ? "" : ", ") + key;
    // Two keys mean the parameter and exactly one comparison, so a range such as greater 1 and
    // less 5 takes two conditions.
    if (json.size() != 2) Fail(place, "needs one comparison beside \"" + kind + "\": " + names);
    for (auto it = json.begin(); it != json.end(); ++it) {
      if (it.key() == kind) continue;
      auto mode = modes.find(it.key());
      if (mode == modes.end())
        Fail(place, "unknown comparison '" + it.key() + "'; expected " + names);
      return *mode;
    }
    // With two distinct keys, one differs from kind and the loop returns or throws there. This
    // call closes the path on which the function would end without a value.
    Fail(place, "needs one comparison: " + names);
  }

  const std::string& file_;
  ControllerData data_;
};

}  // namespace

// Gives the first exact, case-sensitive match, or -1. Callers must test for -1 before converting
// to an unsigned index.
int LayerDef::FindState(std::string_view state) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == state) return static_cast<int>(i);
  }
  return -1;
}

// The index fits both the definitions here and the values in AnimatorRuntime::parameters, which
// Reset fills in the same order.
int ControllerData::FindParameter(std::string_view parameter) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == parameter) return static_cast<int>(i);
  }
  return -1;
}

// The temporary Reader lives until the end of this expression, so its reference to file stays
// valid. After a fault the exception leaves no partial controller behind.
ControllerData ReadController(const nlohmann::json& json, const std::string& name,
                              const std::string& file) {
  return Reader(name, file).Read(json);
}

}  // namespace engine
