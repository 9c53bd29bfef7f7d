#pragma once
// Attached to animator states: entering the state snaps the weapon of the
// animator's GunsPosition to the anchor of one pose.
#include "platform/animation.h"
#include "platform/reflect.h"
#include "player/GunsPosition.h"

enum class pos { idle = 0, Run = 1, Walk = 2, Aim = 3 };
REFLECTED_ENUM(pos);

class GunPos : public StateMachineBehaviour {
 public:
  pos _pos = pos::idle;
  Handle<GunsPosition> _gunposition;

  void GunPos_(Animator& animator);

  void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override { GunPos_(animator); }
};
