#include "app/Palette.h"

#include <array>
#include <cstddef>

#include "app/GameOptions.h"

namespace {
constexpr Color Rgb(int hex) {
  return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, 1.0f};
}

// In PaletteRole order.
constexpr std::array<Color, 7> kStandard{Rgb(0xE04848), Rgb(0x5A0000), Rgb(0xD02020), Rgb(0xE53935),
                                         Rgb(0xFFFFFF), Rgb(0xFF3030), Rgb(0xF29A2E)};
// Health in sky blue, danger in vermillion (dark for the low-health wash) and
// orange, the head shot in yellow.
constexpr std::array<Color, 7> kColourBlind{Rgb(0x56B4E9), Rgb(0x9A4400), Rgb(0xD55E00), Rgb(0xE69F00),
                                            Rgb(0xFFFFFF), Rgb(0xF0E442), Rgb(0xE69F00)};
}  // namespace

REFLECT_ENUM(PaletteRole) {
  type.Value("Health", PaletteRole::Health)
      .Value("LowHealth", PaletteRole::LowHealth)
      .Value("HitFlash", PaletteRole::HitFlash)
      .Value("EnemyMark", PaletteRole::EnemyMark)
      .Value("HitMarker", PaletteRole::HitMarker)
      .Value("HeadShotMarker", PaletteRole::HeadShotMarker)
      .Value("Accent", PaletteRole::Accent);
}

namespace Palette {

int Current() { return GameOptions::Get(GameOptions::kPalette); }

Color Of(PaletteRole role) {
  const auto& colours = Current() == 1 ? kColourBlind : kStandard;
  return colours[static_cast<std::size_t>(role)];
}

}  // namespace Palette
