#include "enemies/ai/EnemyRadarCone.h"

#include <cmath>

namespace Brindo::Zelmar::Enemy {

namespace {
// Not the engine's 180/pi: with this factor a collider exactly half the view
// angle off the sight direction measures the half angle, so it is not seen.
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kShortest = 1e-15f;

// Far wider than the arc cosine's rounding and the factor's (a few
// millionths): a cosine this far from the edge's is decided by it.
constexpr float kCosineMargin = 1e-3f;
// Squared lengths whose products and roots round as well as a unit's.
constexpr float kLongEnough = 1e-6f, kShortEnough = 1e12f;

bool WellScaled(float square) { return square > kLongEnough && square < kShortEnough; }

}  // namespace

float SightAngle(Vector3 from, Vector3 to) {
  const float lengths = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (lengths < kShortest) return 0.0f;
  return std::acos(Math::Clamp(Vector3::Dot(from, to) / lengths, -1.0f, 1.0f)) * kDegreesPerRadian;
}

EnemyRadarCone::EnemyRadarCone(Vector3 forward, float fieldOfViewAngle)
    : forward_(forward), forward_square_(forward.sqrMagnitude()), half_(fieldOfViewAngle * 0.5f),
      surely_in_(0.0f), surely_out_(0.0f), by_cosine_(false) {
  // Near a straight or a null angle the arc cosine is too steep to trust a
  // cosine's margin: there, and without a sight direction, every angle is measured.
  if (!(half_ >= 1.0f && half_ <= 179.0f) || !WellScaled(forward_square_)) return;
  const double edge = std::cos(static_cast<double>(half_) / kDegreesPerRadian);
  surely_in_ = static_cast<float>(edge + kCosineMargin);
  surely_out_ = static_cast<float>(edge - kCosineMargin);
  by_cosine_ = true;
}

bool EnemyRadarCone::HoldsDirectionOf(Vector3 offset) const {
  // Well away from zero, the offset's cosine is its direction's to a few
  // millionths, far inside the margin.
  if (const float square = offset.sqrMagnitude(); by_cosine_ && WellScaled(square)) {
    const float cosine = Vector3::Dot(offset, forward_) / std::sqrt(square * forward_square_);
    if (cosine >= surely_in_) return true;
    if (cosine <= surely_out_) return false;
  }
  return SightAngle(offset.normalized(), forward_) < half_;
}

}  // namespace Brindo::Zelmar::Enemy
