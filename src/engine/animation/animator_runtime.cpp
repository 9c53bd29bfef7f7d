/*
 * Sets up and resets what changes while a controller plays, leaving the definitions in the
 * ControllerData it points to. The constructor walks layers and states in order, so parameters,
 * layers and behaviours share the indices of their definitions. Parameter lookups rely on that
 * match, and a failed one is logged once for each distinct text.
 */
#include "engine/animation/animator_runtime.h"

#include "engine/animation/behaviour_registry.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace engine {

namespace {
const char* TypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Trigger: return "trigger";
    case ParameterType::Bool: return "bool";
    case ParameterType::Int: return "int";
    case ParameterType::Float: return "float";
  }
  return "";
}
}  // namespace

// Only the address of data is kept, so the controller data must outlive the runtime.
AnimatorRuntime::AnimatorRuntime(const ControllerData& data) : data_(&data) {
  for (const LayerDef& layer : data.layers) {
    layers.emplace_back(layer);
    auto& by_state = behaviours.emplace_back();
    for (const StateDef& state : layer.states) {
      auto& attached = by_state.emplace_back();
      for (const BehaviourDef& def : state.behaviours)
        attached.push_back(InstantiateBehaviour(def, data.file));
    }
  }
  // Fills parameters, which is empty until this call.
  Reset();
}

// Behaviour instances, pose and past warnings survive; pointers handed out by Parameter do not.
void AnimatorRuntime::Reset() {
  parameters.clear();
  for (const ParameterDef& def : data_->parameters) parameters.push_back(def.initial);
  for (LayerPlayback& layer : layers) layer.Reset();
}

ParameterValue* AnimatorRuntime::Parameter(std::string_view name, ParameterType type,
                                           const GameObject& owner) {
  const int index = data_->FindParameter(name);
  if (index >= 0 && data_->parameters[static_cast<std::size_t>(index)].type == type)
    return &parameters[static_cast<std::size_t>(index)];
  WarnOnce(owner, std::string("no ") + TypeName(type) + " parameter '" + std::string(name) +
                      "' in controller '" + data_->name + "'");
  return nullptr;
}

void AnimatorRuntime::WarnOnce(const GameObject& owner, const std::string& what) {
  if (warned_.insert(what).second) Log::Warning("Animator on '" + owner.path() + "': " + what);
}

}  // namespace engine
