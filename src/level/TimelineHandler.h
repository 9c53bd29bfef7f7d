#pragma once
// On a character a cutscene animates: while the cutscene drives it, its
// animator runs without the character's own controller.
#include "platform/animation.h"
#include "platform/component.h"
#include "platform/physics.h"

class TimelineHandler : public Component {
 public:
  ::AnimatorController* AnimatorController = nullptr;
  Handle<Animator> m_Animator;
  // No grounder: our characters have no foot-grounding component to switch.
  Handle<Collider> collider;
  Handle<Rigidbody> rigidbody;

  // Only while the character is active in the scene.
  void IsTimeLine(bool timeline);

 protected:
  void OnCreated() override;
};
