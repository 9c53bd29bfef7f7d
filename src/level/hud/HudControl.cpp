/*
 * Puts one HUD control at a placement and measures where it lies on screen. The first call of
 * Default or Place goes through Capture, which reads the generated anchor, position and alphas
 * before anything is changed. Later placements are worked out from those captured values, not from
 * what the control shows, so placing it repeatedly does not add up.
 */
#include "level/hud/HudControl.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/reflect.h"

void HudControl::Capture() {
  if (captured_) return;
  captured_ = true;
  if (const UiRect* rect = GetComponent<UiRect>()) {
    anchor_ = rect->anchorMin;
    position_ = rect->anchoredPosition;
  }
  // Until the first Place, placement() reports the generated right-handed spot at full size and
  // opacity.
  placement_ = {position_, 1.0f, 1.0f};
  // Its pictures and texts keep their own alphas; opacity scales them all.
  for (Image* image : gameObject().GetComponentsInChildren<Image>(true)) images_.push_back({Handle<Image>(image), image->color.a});
  for (Text* text : gameObject().GetComponentsInChildren<Text>(true)) texts_.push_back({Handle<Text>(text), text->color.a});
}

HudPlacement HudControl::Default(bool leftHanded) {
  Capture();
  return {leftHanded ? mirrorPosition : position_, 1.0f, 1.0f};
}

void HudControl::Place(bool leftHanded, const HudPlacement& placement) {
  Capture();
  placement_ = placement;
  if (UiRect* rect = GetComponent<UiRect>()) {
    rect->anchorMin = rect->anchorMax = leftHanded ? mirrorAnchor : anchor_;
    rect->anchoredPosition = placement.position;
  }
  transform().setLocalScale({placement.size, placement.size, 1.0f});
  for (const auto& f : images_) {
    // A captured alpha of 0.8 at opacity 0.5 gives 0.4. Scaling the current alpha instead would
    // fade the picture further on every call.
    if (Image* image = f.part.get()) image->color.a = f.alpha * placement.opacity;
  }
  for (const auto& f : texts_) {
    if (Text* text = f.part.get()) text->color.a = f.alpha * placement.opacity;
  }
}

std::vector<Rect> HudControl::screenParts() const {
  std::vector<Rect> parts;
  for (const UiRect* part : gameObject().GetComponentsInChildren<UiRect>(true)) {
    // This tests the part's own switch and not its parents', so a control under a switched-off
    // parent still gives rectangles.
    if (part->gameObject().activeSelf()) parts.push_back(part->screenRect());
  }
  return parts;
}

bool HudControl::Covers(Vector2 position) const {
  const std::vector<Rect> parts = screenParts();
  return std::any_of(parts.begin(), parts.end(), [&](const Rect& r) { return r.Contains(position); });
}

REFLECT_TYPE(HudControl) {
  type.Field("caption", &HudControl::caption)
      .Field("mirrorAnchor", &HudControl::mirrorAnchor)
      .Field("mirrorPosition", &HudControl::mirrorPosition)
      .Field("follows", &HudControl::follows);
}
