/*
 * Scales the turn by the frame's duration, so the speed does not depend on the frame rate.
 */
#include "level/CameraRotation.h"

#include "platform/reflect.h"
#include "platform/time.h"
#include "platform/transform.h"

void CameraRotation::OnFrame() { transform().Rotate(Vector3::up(), speed * Time::deltaTime()); }

REFLECT_TYPE(CameraRotation) { type.Field("speed", &CameraRotation::speed); }
