/*
 * Plays scripted input into the shared control state and the pointer dispatch. Keys, axes and
 * motion go to the controls at once, while Tap and Drag send their down immediately and leave a
 * Gesture for Advance to finish over later frames. Advance also ends timed axes, so it has to run
 * once per frame with the same clock and frame number the gestures were started with.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

#include "engine/base/services.h"
#include "engine/ui/pointer.h"

namespace engine {

namespace {
// Absorbs rounding in summed frame times, so an end missed by a hair counts as reached now and not
// a frame later.
constexpr double kTimeSlack = 1e-9;

bool Send(int pointer, PointerPhase phase, Vector2 position, Vector2 delta = {}) {
  return DispatchPointer(PointerEvent{pointer, phase, position, delta});
}
}  // namespace

void ScriptedInput::SetKey(VirtualKey key, bool down) {
  if (down)
    Controls().Press(key, source_);
  else
    Controls().Release(key, source_);
}

void ScriptedInput::SetKey(KeyCode key, bool down) {
  if (down)
    Controls().Press(key, source_);
  else
    Controls().Release(key, source_);
}

void ScriptedInput::SetNamed(const std::string& name, bool down) { Switch(name, source_, down); }

// The release goes through pulse_source_ as well, so a hold that SetNamed placed through source_
// stays.
void ScriptedInput::Pulse(const std::string& name) {
  Switch(name, pulse_source_, true);
  Switch(name, pulse_source_, false);
}

// A virtual key, a keyboard key, else a named button.
void ScriptedInput::Switch(const std::string& name, const ControlSource& source, bool down) {
  ControlState& controls = Controls();
  if (const auto key = VirtualKeyFromName(name))
    down ? controls.Press(*key, source) : controls.Release(*key, source);
  else if (const auto code = KeyCodeFromName(name))
    down ? controls.Press(*code, source) : controls.Release(*code, source);
  else
    down ? controls.PressButton(name, source) : controls.ReleaseButton(name, source);
}

void ScriptedInput::AddMotion(const std::string& axis, float delta, std::optional<SourceKind> from) {
  Controls().AddAxisDelta(axis, delta, from);
}

void ScriptedInput::SetAxis(const std::string& axis, float value, std::optional<double> until) {
  Controls().SetAxis(axis, source_, value);
  // A level without an end must also drop an older end time, or Advance would zero the new level
  // at the old moment.
  if (until)
    axis_ends_[axis] = *until;
  else
    axis_ends_.erase(axis);
}

bool ScriptedInput::Tap(Vector2 position, long long frame) {
  const int pointer = FreshPointer();
  // Stored as already arrived, so the next frame's Advance goes straight to the up.
  gestures_.push_back(Gesture{pointer, position, position, position, 0.0, 0.0, frame, true});
  return Send(pointer, PointerPhase::Down, position);
}

bool ScriptedInput::Drag(Vector2 from, Vector2 to, double seconds, int pointer, double now,
                         long long frame) {
  gestures_.push_back(Gesture{pointer, from, to, from, now, seconds, frame, false});
  return Send(pointer, PointerPhase::Down, from);
}

void ScriptedInput::Advance(double now, long long frame) {
  for (auto it = axis_ends_.begin(); it != axis_ends_.end();) {
    if (now + kTimeSlack < it->second) {
      ++it;
      continue;
    }
    Controls().SetAxis(it->first, source_, 0.0f);
    it = axis_ends_.erase(it);
  }
  // Gestures started this frame have had their down; they move from the next.
  std::vector<Gesture> ongoing;
  for (Gesture& g : gestures_) {
    if (g.started_frame == frame) {
      ongoing.push_back(g);
      continue;
    }
    if (g.arrived) {
      Send(g.pointer, PointerPhase::Up, g.at);
      continue;
    }
    // A drag of 0.5 seconds from x = 0 to x = 100 that starts at 2.0 has progress 0.5 at 2.25 and
    // moves to 50; at 2.5 it arrives at 100, and the up follows a frame later. Zero seconds counts
    // as complete, which avoids the division and jumps to the end on the first step.
    const double progress = g.seconds > 0.0 ? (now - g.start) / g.seconds : 1.0;
    g.arrived = progress + kTimeSlack >= 1.0;
    const Vector2 position =
        g.arrived ? g.to : Vector2::Lerp(g.from, g.to, static_cast<float>(progress));
    // A pointer that has not moved sends nothing. The delta is measured from the last position
    // sent, so the deltas add up to the whole path.
    if (!(position == g.at)) Send(g.pointer, PointerPhase::Move, position, position - g.at);
    g.at = position;
    ongoing.push_back(g);
  }
  gestures_ = std::move(ongoing);
}

// Pointer numbers start over too, so a script that is run again gets the same ones. Gestures in
// flight are dropped without an up or a cancel being sent.
void ScriptedInput::Reset() {
  Controls().ReleaseAll(source_);
  axis_ends_.clear();
  gestures_.clear();
  next_pointer_ = kFirstPointer;
}

ScriptedInput& Scripted() { return Services::Current().Get<ScriptedInput>(); }

}  // namespace engine
