/*
 * Moves one layer's state machine on by a frame and records the enters and exits that result. Step
 * lets a pending request go first through Apply, then either advances a running crossfade or asks
 * ReadyTransition for a transition and hands it to Take. While a crossfade runs, current_ is still
 * the state being left and the crossfade's target the one already entered. Events last for one
 * step only, so they have to be taken before the next Step clears them.
 */
#include "engine/animation/layer_playback.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Holds(const ConditionDef& c, const std::vector<ParameterValue>& parameters) {
  const ParameterValue& p = parameters[static_cast<std::size_t>(c.parameter)];
  switch (c.mode) {
    case ConditionMode::TriggerSet:
    case ConditionMode::BoolTrue: return p.flag;
    case ConditionMode::BoolFalse: return !p.flag;
    case ConditionMode::IntGreater: return p.integer > c.integer;
    case ConditionMode::IntLess: return p.integer < c.integer;
    case ConditionMode::IntEquals: return p.integer == c.integer;
    case ConditionMode::IntNotEquals: return p.integer != c.integer;
    case ConditionMode::FloatGreater: return p.number > c.number;
    case ConditionMode::FloatLess: return p.number < c.number;
  }
  return false;
}

// Whether the step from `before` to `after` (normalised) reaches the exit
// time: once reached for a state that plays once; at each loop's crossing of
// it (exit, exit + 1, ...) for a looping state.
bool ExitReached(double before, double after, double exit, bool loop) {
  if (after < exit) return false;
  // Stays true on every later step, so conditions that come to hold after the exit time can still
  // let the transition through.
  if (!loop) return true;
  // The floor picks the latest crossing at or before `after`. With exit 0.5, a step from 1.4 to
  // 1.6 gives 0.5 + 1 = 1.5 and passes, while the next, from 1.6 to 1.8, gives 1.5 again and does
  // not.
  return before < exit + std::floor(after - exit);
}

}  // namespace

LayerPlayback::LayerPlayback(const LayerDef& layer) : layer_(&layer) { Reset(); }

void LayerPlayback::RequestPlay(int state, float normalized_time) {
  request_ = Request{state, normalized_time};
}

void LayerPlayback::Reset() {
  started_ = false;
  current_ = PlayingState{layer_->default_state, 0.0};
  crossfade_.reset();
  request_.reset();
  events_.clear();
}

void LayerPlayback::Step(double seconds, std::vector<ParameterValue>& parameters) {
  events_.clear();
  if (request_) {
    const Request request = *request_;
    request_.reset();
    // A request that merely continues the state falls through, so the state's time still advances
    // in this frame.
    if (Apply(request)) return;
  }
  // The first step only enters the default state at time 0; `seconds` is not added and no
  // transition is tested.
  if (!started_) {
    started_ = true;
    events_.push_back({true, current_});
    return;
  }
  const double before = current_.time;
  current_.time += seconds;
  if (crossfade_) {
    crossfade_->target.time += seconds;
    crossfade_->elapsed += seconds;
    if (crossfade_->elapsed >= crossfade_->duration) {
      // Only the exit is reported here, because Take reported the target's enter when the
      // crossfade began.
      events_.push_back({false, current_});
      current_ = crossfade_->target;
      crossfade_.reset();
    }
    return;
  }
  if (const TransitionDef* transition = ReadyTransition(before, parameters))
    Take(*transition, parameters);
}

bool LayerPlayback::Apply(const Request& request) {
  if (crossfade_) {
    // The target was entered when the crossfade began, so it needs its own exit even though it
    // never became current_.
    events_.push_back({false, crossfade_->target});
    crossfade_.reset();
  }
  // A negative time means "keep going if this state is already playing"; with another state, or
  // before the first enter, it starts from 0.
  if (started_ && request.normalized_time < 0.0f && request.state == current_.state) return false;
  if (started_) events_.push_back({false, current_});
  started_ = true;
  const double start = std::max(0.0f, request.normalized_time);
  // Turns a fraction of the length into seconds: 0.5 in a state of length 2 starts at 1 second.
  current_ = PlayingState{request.state, start * Def(request.state).length};
  events_.push_back({true, current_});
  return true;
}

const TransitionDef* LayerPlayback::ReadyTransition(
    double before, const std::vector<ParameterValue>& parameters) const {
  for (const TransitionDef& t : layer_->any_state) {
    // Without the target test, a condition that stays true would restart the state it had just led
    // to.
    if (t.target != current_.state && Ready(t, before, parameters)) return &t;
  }
  for (const TransitionDef& t : Def(current_.state).transitions) {
    if (Ready(t, before, parameters)) return &t;
  }
  return nullptr;
}

bool LayerPlayback::Ready(const TransitionDef& t, double before,
                          const std::vector<ParameterValue>& parameters) const {
  for (const ConditionDef& c : t.conditions) {
    if (!Holds(c, parameters)) return false;
  }
  if (!t.exit_time) return true;
  const StateDef& state = Def(current_.state);
  return ExitReached(before / state.length, current_.time / state.length, *t.exit_time, state.loop);
}

void LayerPlayback::Take(const TransitionDef& t, std::vector<ParameterValue>& parameters) {
  // Triggers are cleared here and not while testing, so one whose transition fails on another
  // condition stays set.
  for (const ConditionDef& c : t.conditions) {
    if (c.mode == ConditionMode::TriggerSet)
      parameters[static_cast<std::size_t>(c.parameter)].flag = false;
  }
  const PlayingState entered{t.target, 0.0};
  // A duration of 0 switches at once, which also keeps Crossfade::weight from dividing by zero.
  if (t.duration > 0.0f) {
    crossfade_ = Crossfade{entered, 0.0, t.duration};
  } else {
    events_.push_back({false, current_});
    current_ = entered;
  }
  events_.push_back({true, entered});
}

}  // namespace engine
