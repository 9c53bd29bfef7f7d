/*
 * Picks a side from a timer and from which sides are free.
 */
#include "bot/strafe.h"

Strafe::Strafe(double every) : every_(every) {}

float Strafe::Side(double now, bool left_free, bool right_free) {
  if (now - turned_at_ >= every_) {
    side_ = -side_;
    turned_at_ = now;
  }
  const bool free = side_ > 0.0f ? right_free : left_free;
  if (free) return side_;
  const bool other_free = side_ > 0.0f ? left_free : right_free;
  if (!other_free) return 0.0f;
  side_ = -side_;
  // A turn forced by a blocked side also restarts the interval.
  turned_at_ = now;
  return side_;
}
