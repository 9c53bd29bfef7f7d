#pragma once
// Aim assist: while the crosshair (the main camera's centre) passes over a
// live soldier, the look slows to `slowdown` of its speed; off him it is back
// at full speed. It only ever slows what the player does: it never turns the
// view by itself. On with the touch controls by default, always or never as
// the player's option says (GameOptions::kAimAssist).
#include "platform/component.h"

class AimAssist : public Component {
 public:
  // The look's speed over an enemy, 0 to 1.
  float slowdown = 0.45f;
  // Metres the crosshair reaches, and the radius of the swept sphere that
  // gives it a little width.
  float range = 100.0f;
  float radius = 0.2f;

  bool overEnemy() const { return over_enemy_; }

 protected:
  void OnFrame() override;
  void OnDisabled() override;

 private:
  bool Wanted();
  bool CrosshairOnLiveSoldier() const;

  bool over_enemy_ = false;
  int option_revision_ = -1;
  int option_ = 0;
};
