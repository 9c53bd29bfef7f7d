/*
 * Moves a weapon to a pose by copying the world position and rotation of the anchor that _pos
 * selects. The GunsPosition is looked up on the animator's object at each state entry, replacing
 * any stored handle.
 */
#include "player/GunPos.h"

#include "platform/game_object.h"

namespace {
Transform* AnchorFor(const GunsPosition& anchors, pos pose) {
  switch (pose) {
    case pos::idle: return anchors.IdleTransform.get();
    case pos::Run: return anchors.RunTransform.get();
    case pos::Walk: return anchors.WalkTRansform.get();
    case pos::Aim: return anchors.AimTransform.get();
  }
  // A value outside the enumerators gives no anchor, and GunPos_ then leaves the weapon where it
  // is.
  return nullptr;
}
}  // namespace

void GunPos::GunPos_(Animator& animator) {
  _gunposition = animator.GetComponent<GunsPosition>();
  if (!_gunposition) return;
  Transform* weapon = _gunposition->WeaponTransform.get();
  Transform* anchor = AnchorFor(*_gunposition, _pos);
  if (!weapon || !anchor) return;
  weapon->setPosition(anchor->position());
  weapon->setRotation(anchor->rotation());
}

REFLECT_ENUM(pos) {
  type.Value("idle", pos::idle).Value("Run", pos::Run).Value("Walk", pos::Walk).Value("Aim", pos::Aim);
}

REFLECT_BEHAVIOUR(GunPos) {
  type.Field("_pos", &GunPos::_pos).Field("_gunposition", &GunPos::_gunposition);
}
