#pragma once
// Gyro aiming: where a gyroscope reports how fast the device turns, each
// frame's turn is added to the look axes ("Mouse X" for yaw, "Mouse Y" for
// pitch) at the player's sensitivity, before the layer latches, so it counts
// like a drag of that frame. With no source (headless, or no sensor) or a
// sensitivity of 0 it does nothing.
#include <memory>
#include <optional>

#include "platform/math.h"

namespace engine {

class ControlState;

class GyroSource {
 public:
  virtual ~GyroSource() = default;
  // Radians a second about the held device's axes: x tilts the top toward
  // the player (pitch), y turns it left (yaw). Nothing while it has no reading.
  virtual std::optional<Vector3> Rate() = 0;
};

class GyroLook {
 public:
  void SetSource(std::unique_ptr<GyroSource> source) { source_ = std::move(source); }
  bool HasSource() const { return source_ != nullptr; }
  // Look-axis units per radian turned; 0 or less turns gyro aiming off.
  void SetSensitivity(float axis_per_radian) { sensitivity_ = axis_per_radian; }
  float Sensitivity() const { return sensitivity_; }

  void Feed(ControlState& controls, float unscaled_delta);
  // No source, off (a new run).
  void Reset();

 private:
  std::unique_ptr<GyroSource> source_;
  float sensitivity_ = 0.0f;
};

// The current context's.
GyroLook& Gyro();

}  // namespace engine
