/*
 * Connects the Animator component to its runtime, which holds the parameters, layer playback and
 * bound pose for one controller. Setters write parameters into the runtime; once a frame
 * EvaluateAnimator steps each layer with them, reports state entries and exits to the behaviours,
 * and last writes the combined pose. The runtime exists exactly while a controller is set, so the
 * methods test for it first and do nothing, or return a default, without one.
 */
#include <algorithm>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator_runtime.h"
#include "engine/base/trace.h"
#include "engine/core/hook_guard.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

using engine::AnimatorRuntime;
using engine::ParameterType;

namespace {

// The time is given as a share of the state's length: 1.5 s into a 2 s state is 0.75. The state
// index must be valid for this layer.
AnimatorStateInfo InfoOf(const engine::LayerDef& layer, const engine::PlayingState& playing) {
  const engine::StateDef& state = layer.states[static_cast<std::size_t>(playing.state)];
  return AnimatorStateInfo(state.name, static_cast<float>(playing.time / state.length),
                           state.length, state.loop);
}

void TraceEntry(const GameObject& owner, int layer, const std::string& state) {
  if (engine::trace::Enabled())
    engine::trace::Emit("animator", {{"object", owner.path()}, {"layer", layer}, {"state", state}});
}

// Every layer's pose over the rest, later layers over earlier ones.
void WritePose(AnimatorRuntime& runtime) {
  // The pose must be bound already; EvaluateAnimator sees to that before it steps the layers.
  engine::PoseBinding& pose = *runtime.pose;
  pose.BeginPose();
  for (const engine::LayerPlayback& playback : runtime.layers) {
    const engine::LayerDef& def = playback.layer();
    const engine::PlayingState& current = playback.current();
    const engine::StateDef& state = def.states[static_cast<std::size_t>(current.state)];
    // During a crossfade both states are sampled, each at its own time, and mixed by the fade's
    // current weight.
    if (const auto& fade = playback.crossfade()) {
      pose.ApplyCrossfade(state, current.time,
                          def.states[static_cast<std::size_t>(fade->target.state)],
                          fade->target.time, fade->weight());
    } else {
      pose.ApplyState(state, current.time);
    }
  }
  pose.Write();
}

}  // namespace

const std::string& AnimatorStateInfo::name() const {
  // An info made without a state has no name to point to, and the returned reference needs a
  // string that outlives the call.
  static const std::string kNone;
  return name_ ? *name_ : kNone;
}

Animator::Animator() : engine_state_(std::make_unique<engine::AnimatorState>()) {}

// OnDisabled may have taken the animator off the list already; Remove then finds nothing and
// returns.
Animator::~Animator() { engine::AnimationSystem::Get().Remove(*this); }

void Animator::setController(AnimatorController* controller) {
  // Setting the same controller again keeps the playing states and parameters; they are not
  // restarted.
  if (controller == controller_) return;
  // The rest pose has to be restored before the runtime is replaced, because the binding that can
  // restore it goes with the old runtime.
  if (engine_state_->runtime && engine_state_->runtime->pose) engine_state_->runtime->pose->RestoreRest();
  controller_ = controller;
  // The new runtime starts without a pose; the next evaluation binds it.
  engine_state_->runtime = controller ? std::make_shared<AnimatorRuntime>(controller->data()) : nullptr;
}

void Animator::SetTrigger(std::string_view name) {
  if (!engine_state_->runtime) return;
  // Raises a flag and no more: the layers see it when the next evaluation passes the parameters to
  // Step. A null result, for a name that yields no parameter, is skipped.
  if (auto* p = engine_state_->runtime->Parameter(name, ParameterType::Trigger, gameObject())) p->flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (!engine_state_->runtime) return;
  if (auto* p = engine_state_->runtime->Parameter(name, ParameterType::Trigger, gameObject())) p->flag = false;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (!engine_state_->runtime) return;
  if (auto* p = engine_state_->runtime->Parameter(name, ParameterType::Bool, gameObject())) p->flag = value;
}

bool Animator::GetBool(std::string_view name) const {
  if (!engine_state_->runtime) return false;
  const auto* p = engine_state_->runtime->Parameter(name, ParameterType::Bool, gameObject());
  // A parameter that is not found reads as false, just as a missing controller does; GetInteger
  // and GetFloat return 0 in the same cases.
  return p && p->flag;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (!engine_state_->runtime) return;
  if (auto* p = engine_state_->runtime->Parameter(name, ParameterType::Int, gameObject())) p->integer = value;
}

int Animator::GetInteger(std::string_view name) const {
  if (!engine_state_->runtime) return 0;
  const auto* p = engine_state_->runtime->Parameter(name, ParameterType::Int, gameObject());
  return p ? p->integer : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (!engine_state_->runtime) return;
  if (auto* p = engine_state_->runtime->Parameter(name, ParameterType::Float, gameObject())) p->number = value;
}

float Animator::GetFloat(std::string_view name) const {
  if (!engine_state_->runtime) return 0.0f;
  const auto* p = engine_state_->runtime->Parameter(name, ParameterType::Float, gameObject());
  return p ? p->number : 0.0f;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!engine_state_->runtime) return;
  // Checked before the cast below, where a negative layer would turn into a huge index. There is
  // no special meaning for -1: it warns and plays nothing.
  if (layer < 0 || layer >= layerCount()) {
    engine_state_->runtime->WarnOnce(gameObject(), "no layer " + std::to_string(layer) + " to play '" +
                                         std::string(stateName) + "'");
    return;
  }
  engine::LayerPlayback& playback = engine_state_->runtime->layers[static_cast<std::size_t>(layer)];
  const int state = playback.layer().FindState(stateName);
  if (state < 0) {
    // controller_ can be used without a check because a runtime exists only together with a
    // controller.
    engine_state_->runtime->WarnOnce(gameObject(), "no state '" + std::string(stateName) + "' in layer " +
                                         std::to_string(layer) + " of controller '" +
                                         controller_->name() + "'");
    return;
  }
  playback.RequestPlay(state, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  // The empty info returned here has an empty name, so comparing it with a state's name is
  // possible without a check for a controller.
  if (!engine_state_->runtime || layer < 0 || layer >= layerCount()) return {};
  const engine::LayerPlayback& playback = engine_state_->runtime->layers[static_cast<std::size_t>(layer)];
  return InfoOf(playback.layer(), playback.current());
}

int Animator::layerCount() const {
  return engine_state_->runtime ? static_cast<int>(engine_state_->runtime->layers.size()) : 0;
}

void Animator::OnEnabled() { engine::AnimationSystem::Get().Add(*this); }

void Animator::OnDisabled() {
  // If this happens during a pass, even from this animator's own callback, the slot is only
  // emptied and the pass goes on.
  engine::AnimationSystem::Get().Remove(*this);
  // Leaving the hierarchy starts the controller afresh; a disabled component
  // only stops where it is.
  if (engine_state_->runtime && !gameObject().activeInHierarchy()) engine_state_->runtime->Reset();
}

// Steps the layers in order and delivers each one's events before the next is stepped, so a
// callback on layer 0 can still change parameters that layer 1 reads in the same frame.
void engine::EvaluateAnimator(Animator& animator, float delta_time) {
  // Held here: a behaviour may swap the controller, or destroy this
  // animator, while it is called.
  const std::shared_ptr<AnimatorRuntime> runtime = animator.engineState().runtime;
  const Handle<Animator> alive(&animator);
  if (!runtime) return;
  const GameObject& owner = animator.gameObject();
  // Binding waits for the first evaluation, so a controller that is set but never evaluated does
  // not touch the hierarchy.
  if (!runtime->pose) {
    runtime->pose.emplace(runtime->data(), animator.transform(),
                          [&](const std::string& what) { runtime->WarnOnce(owner, what); });
  }
  // A negative speed holds the animation still and does not play it backwards: speed -1 gives 0
  // seconds, while 1.5 at a 0.02 s frame gives 0.03.
  const double seconds = std::max(0.0, static_cast<double>(delta_time) * animator.speed);
  for (std::size_t l = 0; l < runtime->layers.size(); ++l) {
    engine::LayerPlayback& playback = runtime->layers[l];
    playback.Step(seconds, runtime->parameters);
    const int layer = static_cast<int>(l);
    for (const engine::StateEvent& event : playback.TakeEvents()) {
      // The info is taken from the event's own state and time, not from current(), since one step
      // may report both the state left and the one entered.
      const AnimatorStateInfo info = InfoOf(playback.layer(), event.at);
      if (event.entered) TraceEntry(owner, layer, info.name());
      for (const auto& behaviour :
           runtime->behaviours[l][static_cast<std::size_t>(event.at.state)]) {
        engine::GuardedCall("state behaviour", [&] {
          if (event.entered)
            behaviour->OnStateEnter(animator, info, layer);
          else
            behaviour->OnStateExit(animator, info, layer);
        });
        // A callback that swapped the controller or switched this animator
        // off ends this evaluation.
        if (!alive || animator.engineState().runtime != runtime || !animator.isActiveAndEnabled()) return;
      }
    }
  }
  // Reached only when no callback ended the evaluation early; otherwise this frame's pose is not
  // written, so a replaced controller cannot overwrite the restored rest pose.
  WritePose(*runtime);
}

// The controller is registered as a property so that setting it runs setController and builds the
// runtime; a plain field would leave the two out of step.
REFLECT_TYPE(Animator) {
  type.Property("controller", &Animator::controller, &Animator::setController)
      .Field("speed", &Animator::speed);
}
