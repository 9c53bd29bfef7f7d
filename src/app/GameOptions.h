#pragma once
// The options of our own (the OPTIONS panel): each is a small whole number,
// one of a row's choices, kept in the progress store under its key. This is
// the one place that knows the keys and defaults; everything that acts on an
// option reads it here. A new option is one entry in the table of
// GameOptions.cpp and one row of tools/ui/options_panel.py.
#include <span>
#include <string_view>

namespace GameOptions {

struct Option {
  std::string_view key;
  // Values run from 0 to choices - 1, in the order the panel's row shows them.
  int choices;
  int defaultValue;
};

// Keys read by the game (the panel's rows name the same strings).
inline constexpr std::string_view kPalette = "Opt.Palette";        // 0 standard, 1 colour-blind safe
inline constexpr std::string_view kAimAssist = "Opt.AimAssist";    // 0 with touch controls, 1 always, 2 never
inline constexpr std::string_view kGyro = "Opt.Gyro";              // 0 off, 1 on
inline constexpr std::string_view kGyroSpeed = "Opt.GyroSpeed";    // 0 low, 1 medium, 2 high
inline constexpr std::string_view kFrameCap = "Opt.FrameCap";      // 0 the display's rate, 1 60 fps, 2 30 fps
inline constexpr std::string_view kVibration = "Opt.Vibration";    // 0 off, 1 on

std::span<const Option> All();
// Null for a key that is no option.
const Option* Find(std::string_view key);

// The stored value; the default when unset, stored as another type or out
// of the option's range. An unknown key reads 0.
int Get(std::string_view key);
// Stores a value of the option's range (others are ignored) and applies it
// at once.
void Set(std::string_view key, int value);
// Counts the Sets of this process: a reader that keeps a value it read
// (each store read is a query) reads again when this has moved.
int Revision();
// Hands the options the engine carries out (frame cap, gyro) to the
// platform; run once at start and by every Set.
void ApplyAll();

}  // namespace GameOptions
