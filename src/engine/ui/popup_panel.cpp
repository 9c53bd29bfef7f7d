/*
 * Drives a popup's slide from the clock: Toggle stores a start time and a direction,
 * hiddenFraction works out the eased position on request, and OnFrame ends the slide once it is
 * due. A closing panel stays active until then, so that it can still be drawn sliding out.
 */
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/time.h"
#include "platform/ui.h"

REFLECT_ENUM(PopupMotion) {
  type.Value("Left", PopupMotion::Left)
      .Value("Right", PopupMotion::Right)
      .Value("Top", PopupMotion::Top)
      .Value("Bottom", PopupMotion::Bottom)
      .Value("Scale", PopupMotion::Scale);
}

namespace {
// Durations are float seconds summed from frame deltas: like timed waits, a
// slide counts to ten microseconds so it ends on the frame its value names.
constexpr double kSlack = 1e-5;

// The halves meet at 0.5: t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
float EaseInOutCubic(float t) {
  const float u = -2.0f * t + 2.0f;
  return t < 0.5f ? 4.0f * t * t * t : 1.0f - u * u * u * 0.5f;
}
}  // namespace

double PopupPanel::Now() const {
  return unscaledTime ? static_cast<double>(Time::unscaledTime()) : Time::timeAsDouble();
}

bool PopupPanel::isSliding() const { return sliding_ && Now() + kSlack < slide_start_ + duration; }

// False from the moment closing starts, though the object is still active.
bool PopupPanel::isShown() const { return gameObject().activeSelf() && !(sliding_ && !sliding_in_); }

float PopupPanel::hiddenFraction() const {
  if (!sliding_) return 0.0f;
  const float progress = Math::Clamp01(static_cast<float>((Now() - slide_start_) / duration));
  const float eased = EaseInOutCubic(progress);
  return sliding_in_ ? 1.0f - eased : eased;
}

void PopupPanel::FinishIfDue() {
  if (sliding_ && !isSliding()) {
    sliding_ = false;
    if (!sliding_in_) gameObject().SetActive(false);
  }
}

void PopupPanel::Toggle() {
  // Without this, a toggle arriving after the slide's end but before OnFrame would be dropped as
  // if still sliding.
  FinishIfDue();
  if (sliding_) return;
  const bool show = !gameObject().activeSelf();
  if (show) {
    gameObject().SetActive(true);
  } else if (duration <= 0.0f || !gameObject().activeInHierarchy()) {
    // Nothing on screen to slide.
    gameObject().SetActive(false);
    return;
  }
  sliding_ = duration > 0.0f;
  sliding_in_ = show;
  slide_start_ = Now();
}

void PopupPanel::OnFrame() { FinishIfDue(); }

REFLECT_TYPE(PopupPanel) {
  type.Field("motion", &PopupPanel::motion)
      .Field("duration", &PopupPanel::duration)
      .Field("unscaledTime", &PopupPanel::unscaledTime)
      .Operation("Toggle", &PopupPanel::Toggle);
}
