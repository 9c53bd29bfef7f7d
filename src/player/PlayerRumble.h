#pragma once
// Rumbles of our own beside the gun's shot: a short one when an enemy bullet
// strikes the player and a longer one on each kill, while the player's
// vibration option (GameOptions::kVibration) is on.
namespace PlayerRumble {

inline constexpr int kHitMilliseconds = 60;
inline constexpr int kKillMilliseconds = 140;

void Hit();
void Kill();

}  // namespace PlayerRumble
