#pragma once
// One layer's state machine over frames: the state playing and its time, a
// crossfade toward the next state, a pending Play, and the transitions taken.
//
// Each step, in order: a pending Play switches the layer (its time does not
// advance in that frame; a Play that continues the state playing only ends a
// crossfade); otherwise the state's time advances, a running
// crossfade advances (and ends when its duration has passed), and without a
// crossfade the first transition that is ready is taken: any-state ones
// first, then the state's own, in file order. At most one transition a frame.
// A state entered by a transition starts at time 0; a crossfade enters the
// new state at once and leaves the old one when it ends.
#include <optional>
#include <vector>

#include "engine/animation/controller_data.h"

namespace engine {

struct PlayingState {
  int state = 0;
  double time = 0.0;  // seconds, growing past the length
};

struct StateEvent {
  bool entered = false;  // false: left
  PlayingState at;
};

class LayerPlayback {
 public:
  explicit LayerPlayback(const LayerDef& layer);

  // Applied at the next step; a later request replaces an earlier one.
  void RequestPlay(int state, float normalized_time);
  // Back to the default state, not yet entered.
  void Reset();
  // Conditions read `parameters`; a transition taken clears its triggers.
  void Step(double seconds, std::vector<ParameterValue>& parameters);
  // The enters and exits of the latest step, in order; taking empties them.
  std::vector<StateEvent> TakeEvents() { return std::move(events_); }

  const LayerDef& layer() const { return *layer_; }
  const PlayingState& current() const { return current_; }
  struct Crossfade {
    PlayingState target;
    double elapsed = 0.0;
    double duration = 0.0;
    float weight() const { return static_cast<float>(elapsed / duration); }
  };
  const std::optional<Crossfade>& crossfade() const { return crossfade_; }

 private:
  struct Request {
    int state;
    float normalized_time;
  };

  // False when the request continues the state playing: the step goes on.
  bool Apply(const Request& request);
  const TransitionDef* ReadyTransition(double before,
                                       const std::vector<ParameterValue>& parameters) const;
  bool Ready(const TransitionDef& transition, double before,
             const std::vector<ParameterValue>& parameters) const;
  void Take(const TransitionDef& transition, std::vector<ParameterValue>& parameters);
  const StateDef& Def(int state) const { return layer_->states[static_cast<std::size_t>(state)]; }

  const LayerDef* layer_;
  bool started_ = false;
  PlayingState current_;
  std::optional<Crossfade> crossfade_;
  std::optional<Request> request_;
  std::vector<StateEvent> events_;
};

}  // namespace engine
