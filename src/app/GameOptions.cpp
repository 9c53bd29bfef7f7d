/*
 * Keeps options in Prefs and checks them against one table on both reading and writing. Set stores
 * a value, advances the revision and reapplies the engine options.
 */
#include "app/GameOptions.h"

#include <algorithm>
#include <array>

#include "platform/application.h"
#include "platform/input.h"
#include "platform/store.h"

namespace GameOptions {
namespace {

constexpr std::array kOptions{
    Option{kPalette, 2, 0},
    Option{kAimAssist, 3, 0},
    Option{kGyro, 2, 0},
    Option{kGyroSpeed, 3, 1},
    Option{kFrameCap, 3, 0},
    Option{kVibration, 2, 1},
};

// Indexed by the kFrameCap choice, so it needs as many entries as that option has choices: choice
// 2 gives 30.
constexpr int kFrameCaps[] = {0, 60, 30};
// Look-axis units per radian the device turns; medium turns the view about as
// far as the device at the default look speed.
constexpr float kGyroSpeeds[] = {3.0f, 6.0f, 12.0f};
int revision = 0;

}  // namespace

std::span<const Option> All() { return kOptions; }

const Option* Find(std::string_view key) {
  const auto* found = std::find_if(kOptions.begin(), kOptions.end(), [&](const Option& o) { return o.key == key; });
  return found == kOptions.end() ? nullptr : &*found;
}

int Get(std::string_view key) {
  const Option* option = Find(key);
  if (!option) return 0;
  const int value = Prefs::GetInt(key, option->defaultValue);
  // A stored 3 for kFrameCap, which has choices 0 to 2, reads as its default 0. This also keeps
  // the array lookups in ApplyAll within bounds.
  return value >= 0 && value < option->choices ? value : option->defaultValue;
}

void Set(std::string_view key, int value) {
  const Option* option = Find(key);
  if (!option || value < 0 || value >= option->choices) return;
  Prefs::SetInt(key, value);
  // Advances even when the value is unchanged.
  ++revision;
  ApplyAll();
}

int Revision() { return revision; }

void ApplyAll() {
  Application::setFrameCap(kFrameCaps[Get(kFrameCap)]);
  TouchControls::SetGyroLook(Get(kGyro) == 1 ? kGyroSpeeds[Get(kGyroSpeed)] : 0.0f);
}

}  // namespace GameOptions
