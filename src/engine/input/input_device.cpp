#include "platform/input_device.h"

#include "engine/core/world.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/layout.h"

// The input script's source: a device and a script feeding at the same
// stage are one code-driven player to the layer.
void InputDevice::SetAxis(std::string_view axis, float level) {
  engine::Scripted().SetAxis(std::string(axis), level, std::nullopt);
}

void InputDevice::SetKey(VirtualKey key, bool down) { engine::Scripted().SetKey(key, down); }
void InputDevice::SetKey(KeyCode key, bool down) { engine::Scripted().SetKey(key, down); }

std::optional<bool> InputDevice::Tap(const GameObject& object) {
  const auto rect = engine::ScreenRectOf(object);
  if (!rect || rect->width <= 0 || rect->height <= 0) return std::nullopt;
  return engine::Scripted().Tap(rect->center(), engine::World::Current()->clock().frame());
}
