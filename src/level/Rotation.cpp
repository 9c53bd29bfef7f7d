/*
 * Scales the turn by the frame's duration: a frame of 0.02 seconds turns the object by 1 degree.
 */
#include "level/Rotation.h"

#include "platform/reflect.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace {
constexpr float kDegreesPerSecond = 50.0f;
}

void Rotation::OnFrame() { transform().Rotate(Vector3::up(), kDegreesPerSecond * Time::deltaTime()); }

REFLECT_TYPE(Rotation) {}
