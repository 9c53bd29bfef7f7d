#pragma once
// An animator controller as loaded from content: parameters, layers, states
// with their key frames and behaviours, transitions with their conditions.
// Names are resolved to indices when the file is read.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation.h"

namespace engine {

struct TypeInfo;

enum class ParameterType { Trigger, Bool, Int, Float };

// One parameter's value; the member its type uses (a trigger is a flag).
struct ParameterValue {
  bool flag = false;
  int integer = 0;
  float number = 0.0f;
};

struct ParameterDef {
  std::string name;
  ParameterType type = ParameterType::Bool;
  ParameterValue initial;
};

enum class ConditionMode {
  TriggerSet,
  BoolTrue,
  BoolFalse,
  IntGreater,
  IntLess,
  IntEquals,
  IntNotEquals,
  FloatGreater,
  FloatLess
};

struct ConditionDef {
  int parameter = 0;
  ConditionMode mode = ConditionMode::TriggerSet;
  int integer = 0;
  float number = 0.0f;
};

struct TransitionDef {
  int target = 0;
  std::vector<ConditionDef> conditions;
  // Normalised time of the source state from which the transition may go.
  std::optional<float> exit_time;
  // Seconds of crossfade between the two poses; 0 switches at once.
  float duration = 0.0f;
};

// Local position, Euler rotation (degrees) or scale over the state's time.
struct Vector3Curve {
  AnimationCurve x, y, z;
  Vector3 Evaluate(float time) const {
    return {x.Evaluate(time), y.Evaluate(time), z.Evaluate(time)};
  }
};

// The key frames of one animated object (a slot of the controller).
struct TransformTrack {
  int slot = 0;
  std::optional<Vector3Curve> position;
  std::optional<Vector3Curve> rotation;
  std::optional<Vector3Curve> scale;
};

struct BehaviourDef {
  BehaviourFactory create = nullptr;
  const TypeInfo* type = nullptr;
  nlohmann::json fields;
  std::string place;
};

struct StateDef {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::vector<TransformTrack> tracks;
  std::vector<BehaviourDef> behaviours;
  std::vector<TransitionDef> transitions;
};

struct LayerDef {
  std::string name;
  int default_state = 0;
  std::vector<StateDef> states;
  // Checked before the current state's own, never toward the state playing.
  std::vector<TransitionDef> any_state;

  int FindState(std::string_view state) const;
};

// An object the controller animates, by its path under the animator's object
// ("." is the object itself), and which of its values any state keys.
struct AnimatedSlot {
  std::string path;
  bool position = false;
  bool rotation = false;
  bool scale = false;
};

struct ControllerData {
  std::string name;
  std::string file;
  std::vector<ParameterDef> parameters;
  std::vector<LayerDef> layers;
  std::vector<AnimatedSlot> slots;

  int FindParameter(std::string_view parameter) const;
};

}  // namespace engine
