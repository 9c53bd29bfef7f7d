/*
 * Follows the zoom overlay's active flag and updates the crosshair, the AIM face and its mark only
 * when that flag changes.
 */
#include "level/ScopeView.h"

#include "platform/reflect.h"

void ScopeView::OnStart() {
  // Saved before Show can tint the face, because Show(false) writes this colour back.
  if (const Image* face = aimFace.get()) face_color_ = face->color;
  Show(false);
}

void ScopeView::OnLateFrame() {
  const GameObject* overlay = zoomOverlay.get();
  // A missing overlay counts as not scoped.
  const bool now = overlay && overlay->activeSelf();
  if (now != scoped_) Show(now);
}

void ScopeView::Show(bool scoped) {
  scoped_ = scoped;
  if (GameObject* mark = crosshair.get()) mark->SetActive(!scoped);
  if (GameObject* mark = aimMark.get()) mark->SetActive(scoped);
  if (Image* face = aimFace.get()) face->color = scoped ? litColor : face_color_;
}

REFLECT_TYPE(ScopeView) {
  using S = ScopeView;
  type.Field("zoomOverlay", &S::zoomOverlay)
      .Field("crosshair", &S::crosshair)
      .Field("aimFace", &S::aimFace)
      .Field("aimMark", &S::aimMark)
      .Field("litColor", &S::litColor);
}
