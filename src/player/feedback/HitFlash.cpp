/*
 * Lights one of four edge images and fades it out in real time. SideOfShot turns a direction of
 * flight into a side, Flash stamps that side's time and colour, and OnFrame does the fading. Both
 * arrays are indexed by the numeric value of HitSide, so kSides must list the sides in the enum's
 * order.
 */
#include "player/feedback/HitFlash.h"

#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/time.h"
#include "player/feedback/FeedbackColours.h"

namespace {
// In the order of HitSide.
constexpr HitSide kSides[] = {HitSide::Front, HitSide::Right, HitSide::Back, HitSide::Left};
}  // namespace

HitSide SideOfShot(Vector3 shotTravel, float viewYaw) {
  const Vector3 toShooter{-shotTravel.x, 0.0f, -shotTravel.z};
  if (toShooter.sqrMagnitude() < 1e-10f) return HitSide::Front;
  // Measured from +Z towards +X, to match a yaw. A bullet flying along -X comes from +X, a bearing
  // of 90: at yaw 0 that is the right, at yaw 90 the front.
  const float bearing = Math::Atan2(toShooter.x, toShooter.z) * Math::Rad2Deg;
  const float relative = Math::DeltaAngle(viewYaw, bearing);  // (-180, 180], + to the right
  // Exactly 45 degrees either way counts as front, and exactly 135 falls through to the back.
  if (relative >= -45.0f && relative <= 45.0f) return HitSide::Front;
  if (relative > 45.0f && relative < 135.0f) return HitSide::Right;
  if (relative < -45.0f && relative > -135.0f) return HitSide::Left;
  return HitSide::Back;
}

void HitFlash::OnCreated() { instance = this; }

void HitFlash::OnStart() {
  for (HitSide side : kSides) {
    if (Image* edge = EdgeOf(side)) edge->setEnabled(false);
  }
}

void HitFlash::Flash(HitSide side) {
  Image* edge = EdgeOf(side);
  if (!edge) return;
  // Overwriting the time restarts the fade when the same side is struck again. Other sides keep
  // their own times, so several edges can be lit together.
  flashed_at_[static_cast<std::size_t>(side)] = Time::unscaledTime();
  colour_[static_cast<std::size_t>(side)] = feedback_colours::HitFlash();
  edge->setEnabled(true);
}

void HitFlash::OnFrame() {
  for (std::size_t i = 0; i < flashed_at_.size(); ++i) {
    float& at = flashed_at_[i];
    Image* edge = EdgeOf(kSides[i]);
    if (at < 0.0f || !edge) continue;
    const float age = Time::unscaledTime() - at;
    if (age >= FlashSeconds) {
      edge->setEnabled(false);
      at = -1.0f;
      continue;
    }
    Color color = colour_[i];
    // The fade starts from the stored colour, not the image's current one, so it stays linear:
    // halfway through, an alpha of 0.55 has become 0.275.
    color.a *= 1.0f - age / FlashSeconds;
    edge->color = color;
  }
}

Image* HitFlash::EdgeOf(HitSide side) const {
  switch (side) {
    case HitSide::Front: return Front.get();
    case HitSide::Right: return Right.get();
    case HitSide::Back: return Back.get();
    case HitSide::Left: return Left.get();
  }
  return nullptr;
}

REFLECT_TYPE(HitFlash) {
  type.Field("Front", &HitFlash::Front)
      .Field("Right", &HitFlash::Right)
      .Field("Back", &HitFlash::Back)
      .Field("Left", &HitFlash::Left)
      .Field("FlashSeconds", &HitFlash::FlashSeconds);
}
