/*
 * Keeps each placement as four separate floats in the preferences. HudLayoutKey builds the keys
 * for loading, saving and deleting alike, so the three agree, and each pair of aspect class and
 * hand has its own set. Loading returns only the controls whose four values are present and
 * finite.
 */
#include "level/hud/HudLayoutStore.h"

#include <algorithm>
#include <cmath>

#include "platform/store.h"

namespace {
// The order must match the values arrays in LoadHudLayout and SaveHudLayout, which pair with it by
// index.
constexpr std::string_view kFields[] = {"x", "y", "size", "opacity"};
}  // namespace

std::string HudAspectClass(Vector2 screenSize) {
  // A screen without height counts as aspect 0 and so falls in 4x3. For example, 1920 by 1080 is
  // about 1.78, hence 16x9, and 2400 by 1080 is about 2.22, hence 20x9.
  const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 0.0f;
  if (aspect < 1.55f) return "4x3";
  return aspect < 1.95f ? "16x9" : "20x9";
}

std::string HudLayoutKey(std::string_view aspectClass, bool leftHanded, std::string_view control,
                         std::string_view field) {
  std::string key = "HudLayout.";
  key.append(aspectClass).append(leftHanded ? ".left." : ".right.").append(control).append(".").append(field);
  return key;
}

HudPlacements LoadHudLayout(std::string_view aspectClass, bool leftHanded, const std::vector<std::string>& controls) {
  HudPlacements out;
  for (const std::string& control : controls) {
    float values[4];
    bool whole = true;
    for (int i = 0; i < 4 && whole; ++i) {
      const std::string key = HudLayoutKey(aspectClass, leftHanded, control, kFields[i]);
      whole = Prefs::HasKey(key);
      values[i] = Prefs::GetFloat(key);
    }
    // A value no editor writes (a hand-edited store) is not trusted.
    for (float v : values) whole = whole && std::isfinite(v);
    // A stored size of 3 loads as 1.6. The position is not limited here; HudLayout checks the fit
    // once the layout is placed.
    if (whole)
      out[control] = {{values[0], values[1]}, std::clamp(values[2], kHudMinSize, kHudMaxSize),
                      std::clamp(values[3], kHudMinOpacity, 1.0f)};
  }
  return out;
}

void SaveHudLayout(std::string_view aspectClass, bool leftHanded, const HudPlacements& placements) {
  for (const auto& [control, p] : placements) {
    const float values[4] = {p.position.x, p.position.y, p.size, p.opacity};
    for (int i = 0; i < 4; ++i) Prefs::SetFloat(HudLayoutKey(aspectClass, leftHanded, control, kFields[i]), values[i]);
  }
}

void DeleteHudLayout(std::string_view aspectClass, bool leftHanded, const std::vector<std::string>& controls) {
  for (const std::string& control : controls) {
    for (std::string_view field : kFields) Prefs::DeleteKey(HudLayoutKey(aspectClass, leftHanded, control, field));
  }
}
