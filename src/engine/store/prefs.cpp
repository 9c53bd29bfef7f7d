/*
 * Forwards the static Prefs calls to whichever store PrefsStore returns at that moment, keeping no
 * state of its own.
 */
#include <cstdint>

#include "engine/store/active_store.h"
#include "platform/store.h"

namespace {

template <typename T>
T GetAs(std::string_view key, T defaultValue) {
  // The stored type must match exactly, with no conversion: for a key set as a float, GetInt
  // returns the default although HasKey says true.
  const auto value = engine::PrefsStore().Get(key);
  if (value) {
    if (const T* held = std::get_if<T>(&*value)) return *held;
  }
  return defaultValue;
}

}  // namespace

static_assert(sizeof(int) == sizeof(std::int32_t), "stored integers are 32-bit");

int Prefs::GetInt(std::string_view key, int defaultValue) {
  return GetAs<std::int32_t>(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
  return GetAs<float>(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) { engine::PrefsStore().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) {
  engine::PrefsStore().SetFloat(key, value);
}
bool Prefs::HasKey(std::string_view key) { return engine::PrefsStore().Get(key).has_value(); }
void Prefs::DeleteKey(std::string_view key) { engine::PrefsStore().Delete(key); }
