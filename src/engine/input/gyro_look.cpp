#include "engine/input/gyro_look.h"

#include "engine/base/services.h"
#include "engine/input/control_state.h"
#include "engine/input/input_recorder.h"

namespace engine {

void GyroLook::Feed(ControlState& controls, float unscaled_delta) {
  if (!source_ || sensitivity_ <= 0.0f) return;
  const std::optional<Vector3> rate = source_->Rate();
  if (!rate) return;
  // Turning the device left looks left: yaw to the left is a negative "Mouse X".
  // Which hands hold the controls is not the gyro's to say.
  const float yaw = -rate->y * unscaled_delta * sensitivity_, pitch = rate->x * unscaled_delta * sensitivity_;
  controls.AddAxisDelta("Mouse X", yaw, std::nullopt);
  controls.AddAxisDelta("Mouse Y", pitch, std::nullopt);
  if (InputRecorder* recorder = ActiveRecorder()) {
    recorder->GyroMotion("Mouse X", yaw);
    recorder->GyroMotion("Mouse Y", pitch);
  }
}

void GyroLook::Reset() {
  source_.reset();
  sensitivity_ = 0.0f;
}

GyroLook& Gyro() { return Services::Current().Get<GyroLook>(); }

}  // namespace engine
