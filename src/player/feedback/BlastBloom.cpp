/*
 * Scales an object up and back down by its age in game time, lifting it as it goes. OnStart
 * records the time and place that OnFrame measures from, and BloomSize turns the age into a
 * fraction of PeakSize.
 */
#include "player/feedback/BlastBloom.h"

#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace {
constexpr float kFirstSize = 0.2f;
}  // namespace

float BloomSize(float age, float growSeconds, float lifeSeconds) {
  if (age < 0.0f || age >= lifeSeconds) return 0.0f;
  // With 0.15 s of growth, an age of 0.075 s gives 0.6. A growth time of 0 never gets here, so
  // nothing divides by it.
  if (age < growSeconds) return Math::Lerp(kFirstSize, 1.0f, age / growSeconds);
  return 1.0f - (age - growSeconds) / (lifeSeconds - growSeconds);
}

void BlastBloom::OnStart() {
  started_at_ = Time::time();
  start_position_ = transform().position();
  transform().setLocalScale(Vector3::one() * (PeakSize * kFirstSize));
}

void BlastBloom::OnFrame() {
  const float age = Time::time() - started_at_;
  const float size = BloomSize(age, GrowSeconds, LifeSeconds);
  if (size <= 0.0f) {
    gameObject().SetActive(false);
    return;
  }
  transform().setLocalScale(Vector3::one() * (PeakSize * size));
  // Worked out from the start position rather than added up frame by frame, so the rise does not
  // depend on frame rate.
  transform().setPosition(start_position_ + Vector3::up() * (RiseSpeed * age));
}

REFLECT_TYPE(BlastBloom) {
  type.Field("PeakSize", &BlastBloom::PeakSize)
      .Field("GrowSeconds", &BlastBloom::GrowSeconds)
      .Field("LifeSeconds", &BlastBloom::LifeSeconds)
      .Field("RiseSpeed", &BlastBloom::RiseSpeed);
}
