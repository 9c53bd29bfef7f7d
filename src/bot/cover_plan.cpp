#include "bot/cover_plan.h"

namespace {

// Health shown lower than before by more than this was a hit (a continue or
// a new level shows it higher again).
constexpr float kHit = 1e-3f;
// Without cover it tries again after this long.
constexpr double kNoCoverWait = 3.0;
// A magazine still short after this long in cover will not fill (no rounds
// left to load): it comes back out all the same.
constexpr double kLongestReload = 8.0;

}  // namespace

CoverPlan::CoverPlan(float retreat_health, double cover_seconds)
    : retreat_health_(retreat_health), cover_seconds_(cover_seconds) {}

bool CoverPlan::Update(const Moment& moment) {
  const bool hit = last_health_ >= 0.0f && moment.health < last_health_ - kHit;
  last_health_ = moment.health;
  if (!hiding_) {
    if (moment.now < no_cover_until_) return false;
    const bool low_hit = hit && moment.health < retreat_health_;
    if (!(moment.exposed && moment.short_magazine) && !low_hit) return false;
    hiding_ = true;
    since_ = moment.now;
    return true;
  }
  // Still hit in cover: the shots come from somewhere it did not hide from.
  if (hit) since_ = moment.now;
  const double hidden = moment.now - since_;
  if (hidden >= cover_seconds_ && (!moment.short_magazine || hidden >= kLongestReload)) hiding_ = false;
  return hiding_;
}

void CoverPlan::NoCover(double now) {
  hiding_ = false;
  no_cover_until_ = now + kNoCoverWait;
}
