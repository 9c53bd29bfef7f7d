/*
 * Turns the movement axes into a sideways and forward step scaled by frame time: axis 1, speed 5
 * and 0.02 s give 0.1 units. At the default speed of 0 the capsule stays put.
 */
#include "player/PlayerMotor.h"

#include "platform/input.h"
#include "platform/reflect.h"
#include "platform/time.h"

void PlayerMotor::OnStart() { mController = GetComponent<CharacterController>(); }

void PlayerMotor::OnFrame() {
  if (!mController) return;
  const float dt = Time::deltaTime();
  mController->Move(
      {Input::GetAxis("Horizontal") * speed * dt, 0.0f, Input::GetAxis("Vertical") * speed * dt});
}

REFLECT_TYPE(PlayerMotor) {
  type.Field("mController", &PlayerMotor::mController).Field("speed", &PlayerMotor::speed);
}
