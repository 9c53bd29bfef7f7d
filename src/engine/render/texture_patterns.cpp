/*
 * Generates small greyscale textures by name. MakePattern finds the pattern in a fixed table and
 * calls its shade function once per pixel, with u and v between 0 and 1. Several shades build on
 * Cloudy, which sums two layers of ValueNoise, itself a blend of hashed values from Lattice. Seeds
 * are constants, so a name gives the same image on each call.
 */
#include "engine/render/texture_patterns.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {

constexpr int kSize = 128;

// Hash of a lattice point to [0, 1).
float Lattice(int x, int y, int seed) {
  // Unsigned arithmetic wraps on overflow, which the hash relies on.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // A float holds 24 bits exactly, so dividing by 2^24 keeps the result below 1.
  return static_cast<float>((h ^ (h >> 16)) & 0xffffffu) / 16777216.0f;
}

// Smooth value noise that tiles every `period` cells.
float ValueNoise(float x, float y, int period, int seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // Adding period after the first remainder handles negative cells: with period 4, cell −1 becomes
  // 3. Cell 4 becomes 0, so the right edge blends into the left.
  auto at = [&](int i, int j) { return Lattice(((i % period) + period) % period, ((j % period) + period) % period, seed); };
  // The curve is flat at 0 and 1, which hides creases at cell borders; 0.25 maps to about 0.156.
  auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
  const float sx = smooth(fx), sy = smooth(fy);
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

// Two octaves, tiling across the image.
float Cloudy(float u, float v, int cells, int seed) {
  // The weights sum to 1, so the result stays in the range of the noise. The second octave doubles
  // both the cells and the period, so it still tiles.
  return 0.65f * ValueNoise(u * cells, v * cells, cells, seed) +
         0.35f * ValueNoise(u * cells * 2, v * cells * 2, cells * 2, seed + 1);
}

using Shade = std::function<float(float u, float v)>;  // brightness 0..1

struct Pattern {
  const char* name;
  Shade shade;
};

const std::vector<Pattern>& Patterns() {
  static const std::vector<Pattern> patterns = {
      {"checker", [](float u, float v) {
         return ((static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2) ? 1.0f : 0.72f;
       }},
      {"stripes", [](float u, float) { return static_cast<int>(u * 8) % 2 ? 1.0f : 0.75f; }},
      {"noise", [](float u, float v) { return 0.86f + 0.14f * Cloudy(u, v, 16, 3); }},
      {"camo", [](float u, float v) {
         const float n = Cloudy(u, v, 4, 7);
         return n < 0.42f ? 0.55f : (n < 0.58f ? 0.78f : 1.0f);
       }},
      {"tiger", [](float u, float v) {
         // Six whole waves cross the image, each point shifted by up to 0.9 of a wave to bend the
         // stripes. The 0.35 threshold makes the dark part narrower than the light one.
         const float wave = std::sin((u * 6.0f + 0.9f * Cloudy(u, v, 4, 11)) * 2.0f * 3.14159265f);
         return wave > 0.35f ? 0.58f : 1.0f;
       }},
      {"planks", [](float u, float v) {
         // Four boards of 32 rows each; the first two rows of a board fall below 0.06 and form the
         // dark seam.
         const float board = std::fmod(v * 4.0f, 1.0f);
         const float grain = 0.9f + 0.1f * ValueNoise(u * 32.0f, v * 4.0f, 32, 5);
         return board < 0.06f ? 0.6f : grain;
       }},
  };
  return patterns;
}

// The pointer stays valid for the run, since the table is static and does not change.
const Pattern* FindPattern(std::string_view name) {
  for (const Pattern& p : Patterns()) {
    if (name == p.name) return &p;
  }
  return nullptr;
}

}  // namespace

const std::vector<std::string>& PatternNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Pattern& p : Patterns()) all.emplace_back(p.name);
    return all;
  }();
  return names;
}

bool IsPattern(std::string_view name) { return FindPattern(name) != nullptr; }

PatternImage MakePattern(std::string_view name) {
  const Pattern* pattern = FindPattern(name);
  if (!pattern) return {};
  // Filling with 255 sets alpha to opaque; the loop writes only the three colour bytes.
  PatternImage image{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize * 4, 255)};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Sampling at pixel centres keeps u and v strictly below 1, so the checker's column index
      // stops at 7.
      const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
      // Adding 0.5 rounds to nearest: brightness 0.72 becomes 184.
      const auto level = static_cast<std::uint8_t>(std::clamp(pattern->shade(u, v), 0.0f, 1.0f) * 255.0f + 0.5f);
      std::uint8_t* pixel = &image.rgba[static_cast<std::size_t>(y * kSize + x) * 4];
      pixel[0] = pixel[1] = pixel[2] = level;
    }
  }
  return image;
}

}  // namespace engine
