/*
 * Stores when each slot was last filled and derives the rest from the caller's clock: Opacity
 * works out the fade, and Place treats an opacity of 0 as a free slot. Nothing needs updating
 * between calls.
 */
#include "player/feedback/MarkRing.h"

#include <algorithm>

// At least one slot gives Place something to return, and the minimum fade keeps Opacity from
// dividing by zero.
MarkRing::MarkRing(int slots, float solidSeconds, float fadeSeconds)
    : placed_at_(static_cast<std::size_t>(std::max(slots, 1)), -1.0f),
      solid_seconds_(solidSeconds),
      fade_seconds_(std::max(fadeSeconds, 1e-3f)) {}

int MarkRing::Place(float now) {
  int chosen = 0;
  for (int slot = 0; slot < slots(); ++slot) {
    if (Opacity(slot, now) <= 0.0f) {
      chosen = slot;
      break;
    }
    if (placed_at_[static_cast<std::size_t>(slot)] < placed_at_[static_cast<std::size_t>(chosen)]) chosen = slot;
  }
  placed_at_[static_cast<std::size_t>(chosen)] = now;
  return chosen;
}

float MarkRing::Opacity(int slot, float now) const {
  const float at = placed_at_[static_cast<std::size_t>(slot)];
  if (at < 0.0f) return 0.0f;
  const float fading_for = now - at - solid_seconds_;
  if (fading_for <= 0.0f) return 1.0f;
  return std::max(0.0f, 1.0f - fading_for / fade_seconds_);
}
