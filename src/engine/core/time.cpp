/*
 * Forwards time queries and the time scale to the current World's clock, so a World must be
 * current before a clock value is read.
 */
#include "platform/time.h"

#include "engine/core/world.h"

namespace {
engine::Clock& TheClock() { return engine::World::Current()->clock(); }
}  // namespace

float Time::deltaTime() { return TheClock().delta(); }
float Time::unscaledDeltaTime() { return TheClock().unscaledDelta(); }
float Time::time() { return static_cast<float>(TheClock().time()); }
double Time::timeAsDouble() { return TheClock().time(); }
// A float has 24 significant bits, so past 131072 seconds its steps are 1/64 second; long runs
// need the double variant.
float Time::unscaledTime() { return static_cast<float>(TheClock().unscaledTime()); }
double Time::unscaledTimeAsDouble() { return TheClock().unscaledTime(); }
float Time::realtimeSinceStartup() { return static_cast<float>(TheClock().unscaledTime()); }
// A constant of the clock, unaffected by the time scale.
float Time::fixedDeltaTime() { return static_cast<float>(engine::Clock::kFixedStep); }
float Time::maximumDeltaTime() { return engine::Clock::kMaxDelta; }
float Time::timeScale() { return TheClock().timeScale(); }
void Time::setTimeScale(float scale) { TheClock().setTimeScale(scale); }
long long Time::frameCount() { return TheClock().frame(); }
