#pragma once
// Restarts the game's random sequence (platform/random.h) from a seed.
#include <cstdint>

namespace engine {

void SeedRandom(std::uint64_t seed);

}  // namespace engine
