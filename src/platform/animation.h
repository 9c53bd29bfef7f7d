#pragma once
// Animation: animation curves, and animators that play the state machines of
// animator controllers (content/animators/NAME.json). A controller's states
// key-frame the local placement of objects under the animator's object; its
// parameters (trigger, bool, int, float) drive the transitions between
// states; behaviours attached to states hear when a state is entered and left.
// Animators are evaluated once a frame, after the sequences resumed and before
// the late hooks; state-enter callbacks run there.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/reflect.h"

namespace engine {
struct ControllerData;
struct AnimatorState;
}  // namespace engine

// One key of a curve: the slopes on either side of it (value per second).
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};
REFLECTED_RECORD(Keyframe);

// A value over time through its keys (cubic Hermite between two keys). Before
// the first key and after the last the end values hold; an empty curve reads 0.
// In content: {"points": [[0, 0.2], [1, 0]]} (straight lines through the
// points) or {"keys": [{"time": 0, "value": 0.2, "outTangent": -0.2}, ...]}
// (tangents left out are 0).
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // A straight line between the two keys.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat at both keys: eases out of the first and into the second.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  void setKeys(std::vector<Keyframe> keys);
  // The keys as (time, value) points; setting them makes each key's tangents
  // the slopes of the straight segments on either side.
  std::vector<Vector2> points() const;
  void setPoints(std::vector<Vector2> points);
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  void UseSegmentSlopes();

  std::vector<Keyframe> keys_;
};
REFLECTED_RECORD(AnimationCurve);

// An engine-owned controller, alive for the whole run. Fields of type
// `AnimatorController*` name one in content ("weapon" for
// content/animators/weapon.json).
class AnimatorController {
 public:
  explicit AnimatorController(const engine::ControllerData& data) : data_(&data) {}
  const std::string& name() const;
  const engine::ControllerData& data() const { return *data_; }

 private:
  const engine::ControllerData* data_;
};

template <>
struct FieldTypeOf<AnimatorController*> {
  static const engine::FieldType& Get() {
    return engine::AssetFieldType<AnimatorController>("AnimatorController");
  }
};

// What a layer plays: its current state (the state being left while a
// crossfade runs).
class AnimatorStateInfo {
 public:
  AnimatorStateInfo() = default;
  // `name` is the controller's own, which lives for the run.
  AnimatorStateInfo(const std::string& name, float normalizedTime, float length, bool loop)
      : name_(&name), normalized_time_(normalizedTime), length_(length), loop_(loop) {}

  // Empty when no controller plays.
  const std::string& name() const;
  bool IsName(std::string_view name) const { return this->name() == name; }
  // Seconds into the state over its length; keeps growing past 1 (a looping
  // state's whole part counts its loops).
  float normalizedTime() const { return normalized_time_; }
  // Seconds.
  float length() const { return length_; }
  bool loop() const { return loop_; }

 private:
  const std::string* name_ = nullptr;
  float normalized_time_ = 0.0f;
  float length_ = 0.0f;
  bool loop_ = false;
};

class Animator;

// Attached to a state in content: {"type": "GunPos", "fields": {...}}. Each
// animator gets its own instance for each state that lists the type. Derive,
// override what is needed, and register with REFLECT_BEHAVIOUR(T) { fields }.
class StateMachineBehaviour : public Object {
 public:
  // In the evaluation of the first frame the state is evaluated.
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  // When the state is left (at the end of a crossfade out of it).
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
};

namespace engine {
using BehaviourFactory = std::unique_ptr<StateMachineBehaviour> (*)();
bool RegisterBehaviour(std::string_view name, BehaviourFactory factory);
template <class B>
bool RegisterBehaviour(std::string_view name) {
  static_assert(std::is_base_of_v<StateMachineBehaviour, B>,
                "behaviours derive from StateMachineBehaviour");
  return RegisterBehaviour(
      name, []() -> std::unique_ptr<StateMachineBehaviour> { return std::make_unique<B>(); });
}
}  // namespace engine

// Registers behaviour type T under its name (for content) with its reflected
// fields, from a static initialiser of its .cpp:
//   REFLECT_BEHAVIOUR(GunPos) { type.Field("_pos", &GunPos::_pos); }
#define REFLECT_BEHAVIOUR(T) REFLECT_BEHAVIOUR_NAMED(T, #T)
#define REFLECT_BEHAVIOUR_NAMED(T, NAME)                                             \
  [[maybe_unused]] static const bool SALVO_CONCAT(behaviour_registered_, __LINE__) = \
      ::engine::RegisterBehaviour<T>(NAME);                                          \
  REFLECT_TYPE_NAMED(T, NAME)

// Plays a controller on the objects under its own. Parameters and played
// states take effect in the next evaluation; names that the controller does
// not have are warned about once each and otherwise ignored. Deactivating the
// object resets the animator (default states, default parameter values);
// disabling only the component freezes it where it is.
class Animator : public Component {
 public:
  // Playback speed of every layer; below 0 counts as 0.
  float speed = 1.0f;

  Animator();
  ~Animator() override;

  AnimatorController* controller() const { return controller_; }
  // Starts the new controller from its defaults; null removes it (the objects
  // it animated go back to their rest placement and stay as they are).
  void setController(AnimatorController* controller);

  // A trigger stays set until a transition that needs it is taken.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  // Switches the layer to the state without a transition. A normalised time
  // of 0 or more starts it there (0: from its start, even when it is already
  // playing); a negative time continues the state if it is the one playing
  // and starts any other from its start.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  int layerCount() const;

  // The engine's side of this animator, of a type only the engine defines.
  engine::AnimatorState& engineState() const { return *engine_state_; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  AnimatorController* controller_ = nullptr;
  std::unique_ptr<engine::AnimatorState> engine_state_;
};

// One state of a controller taken as a clip. Fields of type `AnimationClip*`
// name one in content as "controller/State" ("soldier/Death"); an unknown
// controller or state is a load error. Engine-owned, alive for the run.
class AnimationClip {
 public:
  AnimationClip(const AnimatorController& controller, std::string state);
  // "controller/State".
  const std::string& name() const { return name_; }
  const AnimatorController& controller() const { return *controller_; }
  const std::string& state() const { return state_; }

 private:
  const AnimatorController* controller_;
  std::string state_;
  std::string name_;
};

template <>
struct FieldTypeOf<AnimationClip*> {
  static const engine::FieldType& Get() { return engine::AssetFieldType<AnimationClip>("AnimationClip"); }
};

// The clip-animation component: a clip and a list of clips carried for the
// behaviours that look them up. It is never played; the animator does all
// the playing.
class Animation : public Component {
 public:
  AnimationClip* clip = nullptr;
  std::vector<AnimationClip*> clips;
};
