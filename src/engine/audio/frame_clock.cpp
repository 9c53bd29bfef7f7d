/*
 * Rounds each time step to whole frames and carries the error into the next.
 */
#include "engine/audio/frame_clock.h"

#include <cmath>

namespace engine {

long long FrameClock::Step(double seconds) {
  // The negated test also stops NaN, which would otherwise stay in the carry.
  if (!(seconds > 0.0)) return 0;
  const double exact = seconds * rate_ + carry_;
  // Two steps of 0.441 frames give 0, then 1, with carries of 0.441 and -0.118.
  const double whole = std::floor(exact + 0.5);
  carry_ = exact - whole;
  return static_cast<long long>(whole);
}

}  // namespace engine
