#include "level/CameraShake.h"

#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/reflect.h"
#include "platform/time.h"

void CameraShake::OnCreated() {
  if (!instance) instance = this;
}

void CameraShake::CameraShake_() { StartSequence(Shake()); }

// Offsets are absolute around p0, so a shake started during another one
// shakes around the displaced spot and the first one's reset still wins.
Sequence CameraShake::Shake() {
  const Handle<GameObject> shaken = Camera;
  if (!shaken) co_return;
  const Vector3 p0 = shaken->transform().position();
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += Time::deltaTime();
    const float strength = curve.Evaluate(elapsed / duration);
    if (!shaken) co_return;
    shaken->transform().setPosition(p0 + Random::insideUnitSphere() * strength);
    co_await NextFrame();
  }
  if (shaken) shaken->transform().setPosition(p0);
}

REFLECT_TYPE(CameraShake) {
  type.StaticField("instance", &CameraShake::instance)
      .Field("curve", &CameraShake::curve)
      .Field("Camera", &CameraShake::Camera)
      .Field("duration", &CameraShake::duration)
      .Operation("CameraShake_", &CameraShake::CameraShake_);
}
