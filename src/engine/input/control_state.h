#pragma once
// The touch-controls layer: what every source (on-screen widgets, keyboard,
// mouse, gamepads, input scripts) currently holds, and the values the game
// reads, taken once per frame by Latch().
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/axis_smoothing.h"
#include "platform/input.h"

namespace engine {

// On-screen controls feed only the touch layer; devices also feed the
// standard axes.
enum class SourceKind { Screen, Device };

// One feeder of the layer, told apart by its address: it owns what it holds.
class ControlSource {
 public:
  explicit ControlSource(SourceKind kind) : kind_(kind) {}
  ControlSource(const ControlSource&) = delete;
  ControlSource& operator=(const ControlSource&) = delete;
  SourceKind kind() const { return kind_; }

 private:
  SourceKind kind_;
};

class ControlState {
 public:
  // A key or button is held while any source holds it.
  void Press(VirtualKey key, const ControlSource& source);
  void Release(VirtualKey key, const ControlSource& source);
  void Press(KeyCode key, const ControlSource& source);
  void Release(KeyCode key, const ControlSource& source);
  void PressButton(std::string_view button, const ControlSource& source);
  void ReleaseButton(std::string_view button, const ControlSource& source);
  // A stick position, −1 to 1, until changed; 0 withdraws it. The strongest
  // source's level is the axis level.
  void SetAxis(std::string_view axis, const ControlSource& source, float level);
  // Motion (a drag, the mouse) added to the axis of the next latched frame;
  // `from` nothing: motion that tells nothing of the controls in use (a gyro).
  void AddAxisDelta(std::string_view axis, float delta, std::optional<SourceKind> from = SourceKind::Device);
  // Drops everything the source holds (a widget going away, focus lost).
  void ReleaseAll(const ControlSource& source);

  // Start of a frame's input: presses since the last latch become "went
  // down", motion becomes this frame's axis values, and the standard axes
  // move toward their devices' levels over `unscaled_delta` seconds.
  void Latch(float unscaled_delta);

  bool Held(VirtualKey key) const;
  bool WentDown(VirtualKey key) const;
  bool Held(KeyCode key) const;
  bool ButtonWentDown(std::string_view button) const;
  // The look axes ("Mouse X", "Mouse Y") read times the look scale.
  float RawAxis(std::string_view axis) const;
  float StandardAxis(std::string_view axis) const;

  // Whether the last motion of a stick or the look came from an on-screen
  // control (a finger) rather than a device.
  bool TouchInUse() const { return touch_in_use_; }
  // 0 to 1; 1 reads the look as it came.
  void SetLookScale(float scale);
  float LookScale() const { return look_scale_; }

  void SetSmoothing(const AxisSmoothing& smoothing) { smoothing_ = smoothing; }
  // Back to nothing held (a new run).
  void Reset();

 private:
  struct Switch {
    std::vector<const ControlSource*> holders;
    bool pressed_since_latch = false;
    bool held = false;
    bool went_down = false;

    void Press(const ControlSource& source);
    void Release(const ControlSource& source);
    void Latch();
  };
  struct Axis {
    std::vector<std::pair<const ControlSource*, float>> levels;
    float pending_delta = 0.0f;
    float raw = 0.0f;
    float standard = 0.0f;

    void Latch(float unscaled_delta, const AxisSmoothing& smoothing);
  };

  std::array<Switch, static_cast<std::size_t>(VirtualKey::Back) + 1> keys_;
  std::array<Switch, static_cast<std::size_t>(KeyCode::Space) + 1> keyboard_;
  std::map<std::string, Switch, std::less<>> buttons_;
  std::map<std::string, Axis, std::less<>> axes_;
  AxisSmoothing smoothing_;
  bool touch_in_use_ = false;
  float look_scale_ = 1.0f;
};

// The layer the platform's input queries read.
ControlState& Controls();

}  // namespace engine
