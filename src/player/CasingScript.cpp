/*
 * Drives a shell casing from its throw to its return to the pool. The throw, the random pose and
 * the clink belong to the hooks that run once for each copy, while the removal timer starts at
 * every activation and the tumble goes on through every physics step.
 */
#include "player/CasingScript.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/reflect.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "player/RandomPick.h"

namespace {
// Seconds from the casing's start, drawn at random; the sound waits for this time and not for an
// actual contact.
constexpr float kEarliestClink = 0.25f;
constexpr float kLatestClink = 0.85f;
}  // namespace

void CasingScript::OnCreated() {
  Rigidbody* body = GetComponent<Rigidbody>();
  // Without a Rigidbody nothing is thrown, but the tumble, the sound and the removal work all the
  // same.
  if (!body) return;
  body->AddRelativeTorque({Random::Range(minimumRotation, maximumRotation),
                           Random::Range(minimumRotation, maximumRotation),
                           Random::Range(minimumRotation, maximumRotation) * Time::deltaTime()});
  body->AddRelativeForce({Random::Range(minimumXForce, maximumXForce),
                          Random::Range(minimumYForce, maximumYForce),
                          Random::Range(minimumZForce, maximumZForce)});
}

// Armed on every activation, not only the first: a copy handed out again
// must go back to the pool too, or the pool runs dry.
void CasingScript::OnEnabled() { StartSequence(RemoveCasing()); }

void CasingScript::OnStart() {
  // Replaces the rotation the casing had until now.
  transform().setRotation(Random::rotation());
  StartSequence(PlaySound());
}

// Turns the casing directly, beside any spin the physics gives it. At a speed of 2500 degrees a
// second and a step of 0.02 s that is 50 degrees about each of the two axes.
void CasingScript::OnFixedStep() {
  const float angle = speed * Time::deltaTime();
  transform().Rotate(Vector3::right(), angle);
  transform().Rotate(Vector3::down(), angle);
}

Sequence CasingScript::RemoveCasing() {
  co_await Wait(despawnTime);
  // Switching the object off is what makes the copy free for the pool again.
  gameObject().SetActive(false);
}

Sequence CasingScript::PlaySound() {
  co_await Wait(Random::Range(kEarliestClink, kLatestClink));
  PlayRandomClip(audioSource.get(), casingSounds);
}

REFLECT_TYPE(CasingScript) {
  type.Field("minimumXForce", &CasingScript::minimumXForce)
      .Field("maximumXForce", &CasingScript::maximumXForce)
      .Field("minimumYForce", &CasingScript::minimumYForce)
      .Field("maximumYForce", &CasingScript::maximumYForce)
      .Field("minimumZForce", &CasingScript::minimumZForce)
      .Field("maximumZForce", &CasingScript::maximumZForce)
      .Field("minimumRotation", &CasingScript::minimumRotation)
      .Field("maximumRotation", &CasingScript::maximumRotation)
      .Field("despawnTime", &CasingScript::despawnTime)
      .Field("casingSounds", &CasingScript::casingSounds)
      .Field("audioSource", &CasingScript::audioSource)
      .Field("speed", &CasingScript::speed);
}
