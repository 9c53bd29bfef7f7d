#pragma once
// The pose anchors of a weapon, next to its animator: the animator's states
// snap the weapon to one of them as they are entered (GunPos).
#include "platform/component.h"
#include "platform/transform.h"

class GunsPosition : public Component {
 public:
  Handle<Transform> WeaponTransform;
  Handle<Transform> IdleTransform;
  Handle<Transform> RunTransform;
  Handle<Transform> WalkTRansform;
  Handle<Transform> AimTransform;
};
