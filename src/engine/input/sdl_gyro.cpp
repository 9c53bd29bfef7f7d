/*
 * Reads turn rates through SDL's sensor API. OpenSdlGyro starts the sensor subsystem and hands
 * ownership of the first gyroscope that opens to an SdlGyro, which then answers each Rate call
 * from that device or, without one, from a controller.
 */
#include "engine/input/sdl_gyro.h"

#include <string>

#include "engine/input/gamepads.h"
#include "platform/log.h"

namespace engine {
namespace {

class SdlGyro final : public GyroSource {
 public:
  explicit SdlGyro(SDL_Sensor* device) : device_(device) {}
  // Close the sensor before the subsystem goes. The quit balances the SDL_InitSubSystem in
  // OpenSdlGyro, so exactly one SdlGyro may exist per successful init.
  ~SdlGyro() override {
    if (device_) SDL_SensorClose(device_);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
  }
  SdlGyro(const SdlGyro&) = delete;
  SdlGyro& operator=(const SdlGyro&) = delete;

  std::optional<Vector3> Rate() override {
    float data[3] = {0.0f, 0.0f, 0.0f};
    if (device_) {
      SDL_SensorUpdate();
      // A failed read yields no value; it does not fall back to a controller.
      if (SDL_SensorGetData(device_, data, 3) == 0) return Vector3{data[0], data[1], data[2]};
      return std::nullopt;
    }
    if (SDL_GameController* pad = GamepadWithGyro();
        pad && SDL_GameControllerGetSensorData(pad, SDL_SENSOR_GYRO, data, 3) == 0)
      return Vector3{data[0], data[1], data[2]};
    return std::nullopt;
  }

 private:
  SDL_Sensor* device_;
};

SDL_Sensor* OpenDeviceGyro() {
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_GYRO) continue;
    if (SDL_Sensor* sensor = SDL_SensorOpen(i)) return sensor;
    Log::Warning(std::string("Gyroscope not opened: ") + SDL_GetError());
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<GyroSource> OpenSdlGyro() {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
    Log::Warning(std::string("Sensors unavailable: ") + SDL_GetError());
    return nullptr;
  }
  // A controller's gyroscope may arrive later, so the source stays even
  // without the device's own.
  return std::make_unique<SdlGyro>(OpenDeviceGyro());
}

}  // namespace engine
