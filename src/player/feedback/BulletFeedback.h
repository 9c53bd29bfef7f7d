#pragma once
// On the player's bullet, before its BulletScript: reports a hit on a soldier
// (or a tank) to the crosshair's hit marker, and leaves a mark where the
// bullet strikes a static surface. What the hit does is BulletScript's.
#include <string_view>

#include "platform/component.h"
#include "platform/physics.h"

// Only fixed scenery takes a mark: nothing with a body, and none of the
// objects a hit acts on (soldiers, tanks, barrels, metal, which show effects
// of their own).
bool TakesBulletMark(bool hasBody, std::string_view tag);

class BulletFeedback : public Component {
 protected:
  void OnContactBegin(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
};
