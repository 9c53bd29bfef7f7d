#pragma once
// What an input script holds: keys and buttons it pressed, axes it set (for a
// while), and taps and drags in flight, which reach the UI as pointers exactly
// as fingers would. Gestures move on once per frame, at the Input stage.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/control_state.h"
#include "platform/math.h"

namespace engine {

class ScriptedInput {
 public:
  void SetKey(VirtualKey key, bool down);
  void SetKey(KeyCode key, bool down);
  // By name: a virtual key ("F"), a keyboard key ("LeftControl"), else a button.
  void SetNamed(const std::string& name, bool down);
  // A key, keyboard key or button pressed and let go at once, by a source of
  // its own (a wheel step): down for the next latched frame, whatever else holds it.
  void Pulse(const std::string& name);
  // Until `until` (unscaled seconds) when given, else until set again.
  void SetAxis(const std::string& axis, float value, std::optional<double> until);
  // Motion added to the axis of the next latched frame (the captured mouse).
  void AddMotion(const std::string& axis, float delta, std::optional<SourceKind> from = SourceKind::Device);
  // Pointer down now, up on the next frame; returns whether a widget took it.
  bool Tap(Vector2 position, long long frame);
  // Down at `from` now, moving in a straight line to reach `to` after
  // `seconds`, and up there on the frame after.
  bool Drag(Vector2 from, Vector2 to, double seconds, int pointer, double now, long long frame);
  // A pointer number no finger or earlier gesture of this run uses.
  int FreshPointer() { return next_pointer_++; }

  // Once per frame, before the layer latches.
  void Advance(double now, long long frame);
  void Reset();

 private:
  struct Gesture {
    int pointer;
    Vector2 from, to, at;
    double start, seconds;
    long long started_frame;
    bool arrived;  // at `to`: lifts on the next frame
  };

  static void Switch(const std::string& name, const ControlSource& source, bool down);

  ControlSource source_{SourceKind::Device};
  ControlSource pulse_source_{SourceKind::Device};
  std::map<std::string, double, std::less<>> axis_ends_;
  std::vector<Gesture> gestures_;
  int next_pointer_ = kFirstPointer;
  static constexpr int kFirstPointer = 1000;
};

ScriptedInput& Scripted();

}  // namespace engine
