#pragma once
// The HUD's side of the scope: while the scope's overlay (with its own
// reticle) shows, the HUD crosshair hides and the AIM button is lit and
// marked; as soon as the overlay goes, by whatever path the gun closes it,
// both are back. Read after the frame's hooks, so it is never a frame late.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ui.h"

class ScopeView : public Component {
 public:
  Handle<GameObject> zoomOverlay;
  Handle<GameObject> crosshair;
  // The AIM control's face, tinted litColor while scoped, and its mark.
  Handle<Image> aimFace;
  Handle<GameObject> aimMark;
  Color litColor{0.95f, 0.6f, 0.18f, 0.9f};

  bool scoped() const { return scoped_; }

 protected:
  void OnStart() override;
  void OnLateFrame() override;

 private:
  void Show(bool scoped);
  bool scoped_ = false;
  Color face_color_;
};
