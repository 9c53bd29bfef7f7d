// Random draws from a 64-bit Mersenne Twister: its output is fixed by the standard for a
// given seed, and the mapping to ranges below is our own, so sequences are the same with
// every compiler and standard library.
#include "platform/random.h"

#include <random>
#include <utility>

#include "engine/base/services.h"
#include "engine/math/random_seed.h"

namespace {

// Until seeded it runs from the default seed of the standard.
struct RandomGenerator {
  std::mt19937_64 engine;
};
std::mt19937_64& Generator() { return engine::Services::Current().Get<RandomGenerator>().engine; }

// Uniform in [0, bound), without the bias of a plain modulo.
std::uint64_t Below(std::uint64_t bound) {
  const std::uint64_t rejectBelow = (0 - bound) % bound;  // 2^64 mod bound
  std::uint64_t draw = Generator()();
  while (draw < rejectBelow) draw = Generator()();
  return draw % bound;
}

}  // namespace

namespace engine {

void SeedRandom(std::uint64_t seed) { Generator().seed(seed); }

}  // namespace engine

int Random::Range(int min, int max) {
  if (min == max) return min;
  const std::int64_t span = static_cast<std::int64_t>(max) - min;
  const auto offset = static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(
      span > 0 ? span : -span)));
  return static_cast<int>(span > 0 ? min + offset : min - offset);
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  const float t = value();
  // The product can round past max; t == 1 must give max itself.
  if (t >= 1.0f) return max;
  return Math::Min(min + (max - min) * t, max);
}

float Random::value() {
  // 24 bits: every step of 1 / (2^24 - 1) is an exact float, and 0 and 1 are both reached.
  constexpr float kSteps = 16777215.0f;
  return static_cast<float>(Generator()() >> 40) / kSteps;
}

Vector3 Random::insideUnitSphere() {
  // Rejection from the enclosing cube keeps the density uniform.
  for (;;) {
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Quaternion Random::rotation() {
  // Shoemake's construction from three uniform numbers.
  const float u = value();
  const float a = 2.0f * Math::PI * value();
  const float b = 2.0f * Math::PI * value();
  const float s = std::sqrt(1.0f - u), t = std::sqrt(u);
  return {s * std::sin(a), s * std::cos(a), t * std::sin(b), t * std::cos(b)};
}
