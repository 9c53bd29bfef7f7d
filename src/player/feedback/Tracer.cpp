#include "player/feedback/Tracer.h"

#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace {
// The head arrives early and the tail leaves late, so the streak is long
// in its first frames and shrinks into the hit point.
constexpr float kHeadArrives = 0.4f;
constexpr float kTailLeaves = 0.2f;
constexpr float kWidthPerMetre = 0.004f;
}  // namespace

StreakSpan SpanAt(float t) {
  t = Math::Clamp01(t);
  return {Math::Clamp01((t - kTailLeaves) / (1.0f - kTailLeaves)), Math::Clamp01(t / kHeadArrives)};
}

void Tracer::Fly(Vector3 from, Vector3 to) {
  from_ = from;
  to_ = to;
  started_at_ = Time::time();
  gameObject().SetActive(true);
  Place(0.0f);
}

void Tracer::OnFrame() {
  const float t = (Time::time() - started_at_) / Seconds;
  if (t >= 1.0f) {
    gameObject().SetActive(false);
    return;
  }
  Place(t);
}

// The unit cube stretched along its forward axis between tail and head.
void Tracer::Place(float t) {
  const StreakSpan span = SpanAt(t);
  const Vector3 tail = Vector3::Lerp(from_, to_, span.tail);
  const Vector3 head = Vector3::Lerp(from_, to_, span.head);
  const Vector3 along = head - tail;
  // Wider with distance from the muzzle, so a far streak is still a few pixels across.
  const float reach = Vector3::Distance(from_, (tail + head) * 0.5f);
  const float width = (Thickness + reach * kWidthPerMetre) * (1.0f - 0.5f * t);
  transform().SetPositionAndRotation((tail + head) * 0.5f, Quaternion::LookRotation(along));
  transform().setLocalScale({width, width, std::max(along.magnitude(), width)});
}

REFLECT_TYPE(Tracer) { type.Field("Seconds", &Tracer::Seconds).Field("Thickness", &Tracer::Thickness); }
