// Costs of the maths the game runs every frame: HUD number text, rotations, random draws.
#include <benchmark/benchmark.h>

#include "engine/math/random_seed.h"
#include "platform/format.h"
#include "platform/math.h"
#include "platform/random.h"

namespace {

void BM_FormatFixedFloat(benchmark::State& state) {
  float v = 0.456f;
  for (auto _ : state) {
    // The product is formed inside the timed call, so the text changes as v climbs: 0.456 gives
    // about 45.6, the next pass about 45.7.
    benchmark::DoNotOptimize(Format::Fixed(v * 100.0f, 0));
    v += 0.001f;
  }
}
BENCHMARK(BM_FormatFixedFloat);

void BM_FormatStrFloat(benchmark::State& state) {
  float v = 1.0f / 3.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Format::Str(v));
    v += 0.37f;
  }
}
BENCHMARK(BM_FormatStrFloat);

// Long exact expansions: the slowest inputs the text rules see.
void BM_FormatStrTinyDouble(benchmark::State& state) {
  double v = 1e-300;
  // The input stays the same on every pass, so each one pays for the same long expansion.
  for (auto _ : state) benchmark::DoNotOptimize(Format::Str(v));
}
BENCHMARK(BM_FormatStrTinyDouble);

void BM_FormatPadded(benchmark::State& state) {
  double v = 75.9;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Format::Padded(v));
    // Whole steps keep the fraction near .9 while the integer part grows: 75.9, 76.9, 77.9.
    v += 1.0;
  }
}
BENCHMARK(BM_FormatPadded);

void BM_EulerRoundTrip(benchmark::State& state) {
  Vector3 angles{10, 20, 30};
  for (auto _ : state) {
    benchmark::DoNotOptimize(Quaternion::Euler(angles).eulerAngles());
    // The angle is never wrapped, so it soon passes 360 degrees.
    angles.y += 1.0f;
  }
}
BENCHMARK(BM_EulerRoundTrip);

void BM_LookRotation(benchmark::State& state) {
  Vector3 direction{1, 0.2f, 3};
  for (auto _ : state) {
    benchmark::DoNotOptimize(Quaternion::LookRotation(direction));
    direction.x += 0.01f;
  }
}
BENCHMARK(BM_LookRotation);

void BM_RotateVector(benchmark::State& state) {
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  Vector3 v{1, 2, 3};
  for (auto _ : state) {
    // Each result is the next input, so the rotations form a chain and cannot overlap.
    v = q * v;
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_RotateVector);

void BM_TRSInverse(benchmark::State& state) {
  // Built outside the loop, so only the inverse is timed; no scale is zero, which keeps the matrix
  // invertible.
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 3});
  for (auto _ : state) benchmark::DoNotOptimize(m.inverse());
}
BENCHMARK(BM_TRSInverse);

void BM_RandomInsideUnitSphere(benchmark::State& state) {
  engine::SeedRandom(1);
  for (auto _ : state) benchmark::DoNotOptimize(Random::insideUnitSphere());
}
BENCHMARK(BM_RandomInsideUnitSphere);

void BM_RandomIntRange(benchmark::State& state) {
  // Seeding again here keeps the draws independent of whichever benchmark ran before.
  engine::SeedRandom(1);
  for (auto _ : state) benchmark::DoNotOptimize(Random::Range(1, 5));
}
BENCHMARK(BM_RandomIntRange);

}  // namespace
