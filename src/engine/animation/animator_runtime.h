#pragma once
// What one animator holds while a controller plays on it: parameter values,
// each layer's playback, its own behaviour instances, and the animated
// objects (bound at its first evaluation, when its children exist).
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/controller_data.h"
#include "engine/animation/layer_playback.h"
#include "engine/animation/pose_binding.h"

namespace engine {

class AnimatorRuntime {
 public:
  explicit AnimatorRuntime(const ControllerData& data);

  const ControllerData& data() const { return *data_; }

  // Default values, default states not yet entered.
  void Reset();
  // The parameter of that name and type; null (warned once) when there is none.
  ParameterValue* Parameter(std::string_view name, ParameterType type, const GameObject& owner);
  // Logs a warning the first time it is given each text.
  void WarnOnce(const GameObject& owner, const std::string& what);

  std::vector<ParameterValue> parameters;
  std::vector<LayerPlayback> layers;
  // [layer][state]: the behaviours attached there.
  std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> behaviours;
  std::optional<PoseBinding> pose;

 private:
  const ControllerData* data_;
  std::set<std::string, std::less<>> warned_;
};

// What an animator component holds for the engine.
struct AnimatorState {
  // Shared so that a behaviour may swap the controller while it is called.
  std::shared_ptr<AnimatorRuntime> runtime;
};

// One frame of `animator`'s controller: layers step by `delta_time` scaled
// seconds, state behaviours hear what was entered and left, the pose is written.
void EvaluateAnimator(Animator& animator, float delta_time);

}  // namespace engine
