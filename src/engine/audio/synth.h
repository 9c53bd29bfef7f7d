#pragma once
// Renders recipes into clips at 44100 Hz, mono, 16-bit. A recipe gives the same
// samples on every run: noise comes from a generator seeded by the clip's name.
#include <cstdint>

#include "engine/audio/clip_data.h"
#include "engine/audio/sound_recipe.h"

namespace engine {

constexpr int kSynthRate = 44100;
// Bumped whenever reading or synthesising a recipe gives other samples than
// before: cached clips are keyed by it.
constexpr std::uint32_t kSynthVersion = 1;

// `recipe` is one that ParseRecipes accepted.
ClipData Synthesize(const Recipe& recipe);

}  // namespace engine
