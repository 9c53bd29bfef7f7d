/*
 * Translates key names to enum values and back, and forwards the static input queries to the
 * shared engine::Controls() and engine::Gyro() objects. The two name tables feed both the
 * reflected enums and the lookups by name, so a key added to a table reaches both at once. No
 * input state is kept here.
 */
#include <algorithm>
#include <array>
#include <cctype>

#include "engine/input/control_state.h"
#include "engine/input/gyro_look.h"
#include "platform/input.h"

namespace {
// VirtualKeyName indexes this table by enum value, so the rows must stay in the enum's order,
// starting at value 0.
constexpr std::array<std::pair<VirtualKey, std::string_view>, 10> kKeyNames = {{
    {VirtualKey::F, "F"},
    {VirtualKey::A, "A"},
    {VirtualKey::W, "W"},
    {VirtualKey::K, "K"},
    {VirtualKey::G, "G"},
    {VirtualKey::T, "T"},
    {VirtualKey::E, "E"},
    {VirtualKey::R, "R"},
    {VirtualKey::N, "N"},
    {VirtualKey::Back, "Back"},
}};

// Only ever scanned, never indexed, so the row order is free.
constexpr std::array<std::pair<KeyCode, std::string_view>, 5> kKeyCodeNames = {{
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::RightControl, "RightControl"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightShift, "RightShift"},
    {KeyCode::Space, "Space"},
}};

// The four-iterator std::equal makes names of different lengths unequal. The casts matter because
// std::tolower is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Scans from the top and returns the first match, ignoring case: "back" gives VirtualKey::Back, an
// unknown or empty name gives nullopt.
template <class Key, std::size_t N>
std::optional<Key> KeyNamed(const std::array<std::pair<Key, std::string_view>, N>& table, std::string_view name) {
  for (const auto& [key, key_name] : table) {
    if (SameLetters(name, key_name)) return key;
  }
  return std::nullopt;
}
}  // namespace

REFLECT_ENUM(VirtualKey) {
  for (const auto& [key, name] : kKeyNames) type.Value(name, key);
}

std::optional<VirtualKey> VirtualKeyFromName(std::string_view name) { return KeyNamed(kKeyNames, name); }

REFLECT_ENUM(KeyCode) {
  for (const auto& [key, name] : kKeyCodeNames) type.Value(name, key);
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) { return KeyNamed(kKeyCodeNames, name); }

// The key must have a row in kKeyNames, since its value is used directly as the index.
std::string_view VirtualKeyName(VirtualKey key) {
  return kKeyNames[static_cast<std::size_t>(key)].second;
}

float TouchControls::GetAxisRaw(std::string_view axis) { return engine::Controls().RawAxis(axis); }
bool TouchControls::GetButtonDown(std::string_view button) {
  return engine::Controls().ButtonWentDown(button);
}
bool TouchControls::GetKey(VirtualKey key) { return engine::Controls().Held(key); }
bool TouchControls::GetKeyDown(VirtualKey key) { return engine::Controls().WentDown(key); }
bool TouchControls::touchInUse() { return engine::Controls().TouchInUse(); }
void TouchControls::SetLookScale(float scale) { engine::Controls().SetLookScale(scale); }
float TouchControls::lookScale() { return engine::Controls().LookScale(); }
void TouchControls::SetGyroLook(float axisPerRadian) { engine::Gyro().SetSensitivity(axisPerRadian); }
bool TouchControls::hasGyro() { return engine::Gyro().HasSource(); }

float Input::GetAxis(std::string_view axis) { return engine::Controls().StandardAxis(axis); }
bool Input::GetKey(KeyCode key) { return engine::Controls().Held(key); }
