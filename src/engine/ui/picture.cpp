// Run-long pictures the game paints: convex polygons with smoothed edges.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/ui/picture_data.h"
#include "platform/ui_picture.h"

namespace {

// Owns the pictures by name for the whole run. The map holds pointers, so a Picture keeps its
// address while others are added.
std::map<std::string, std::unique_ptr<Picture>, std::less<>>& AllPictures() {
  static std::map<std::string, std::unique_ptr<Picture>, std::less<>> pictures;
  return pictures;
}

// Samples per pixel side when working out an edge pixel's coverage.
constexpr int kSamples = 4;

std::uint8_t Byte(float channel) { return static_cast<std::uint8_t>(std::lround(Math::Clamp01(channel) * 255.0f)); }
float Channel(std::uint8_t byte) { return static_cast<float>(byte) / 255.0f; }

// Straight-alpha "over": `color` at `coverage` on top of the pixel.
void Blend(std::uint8_t* px, Color color, float coverage) {
  // Red with alpha 1 at coverage 0.5 over opaque black gives a = 0.5, below = 0.5, out = 1 and a
  // red byte of 128. Over a clear pixel below is 0, so red stays 255 and only the alpha drops to
  // 128.
  const float a = color.a * coverage;
  const float below = Channel(px[3]) * (1.0f - a);
  const float out = a + below;
  // Both layers are fully clear; going on would divide by zero.
  if (out <= 0.0f) return;
  const float c[3] = {color.r, color.g, color.b};
  for (int i = 0; i < 3; ++i) px[i] = Byte((c[i] * a + Channel(px[i]) * below) / out);
  px[3] = Byte(out);
}

// Counter-clockwise corners: inside is left of every edge.
std::vector<Vector2> CounterClockwise(std::span<const Vector2> corners) {
  std::vector<Vector2> ring(corners.begin(), corners.end());
  float twice_area = 0.0f;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Vector2 a = ring[i], b = ring[(i + 1) % ring.size()];
    // Shoelace sum, positive for counter-clockwise with y up. (0,0), (0,2), (2,0) sums to -4, so
    // that ring is reversed.
    twice_area += a.x * b.y - b.x * a.y;
  }
  if (twice_area < 0.0f) std::reverse(ring.begin(), ring.end());
  return ring;
}

bool Inside(const std::vector<Vector2>& ring, float x, float y) {
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Vector2 a = ring[i], b = ring[(i + 1) % ring.size()];
    // The cross product is negative when the point lies right of the edge. A point exactly on an
    // edge counts as inside. One failed edge rules a point out only because the ring is convex.
    if ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) < 0.0f) return false;
  }
  return true;
}

// Tests a 4 by 4 grid of points at 0.125, 0.375, 0.625 and 0.875 along each side, so coverage
// moves in steps of 1/16. A pixel whose left half is covered scores 8 of 16, or 0.5.
float Coverage(const std::vector<Vector2>& ring, int x, int y) {
  int in = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      in += Inside(ring, static_cast<float>(x) + (sx + 0.5f) / kSamples,
                   static_cast<float>(y) + (sy + 0.5f) / kSamples);
    }
  }
  return static_cast<float>(in) / (kSamples * kSamples);
}

}  // namespace

Picture& Picture::Named(std::string_view name, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  auto& all = AllPictures();
  auto it = all.find(name);
  if (it == all.end()) {
    it = all.emplace(std::string(name), std::unique_ptr<Picture>(new Picture(std::string(name), width, height))).first;
  } else if (it->second->width() != width || it->second->height() != height) {
    // The Picture object stays, so references to it remain valid, but its pixels start again all
    // zero. Asking with the same size keeps what was painted.
    it->second->data_ = std::make_unique<engine::PictureData>(width, height);
  }
  return *it->second;
}

Picture::Picture(std::string name, int width, int height)
    : name_(std::move(name)), data_(std::make_unique<engine::PictureData>(width, height)) {}

// Defined here, where PictureData is a complete type, as deleting it through data_ requires.
Picture::~Picture() = default;

int Picture::width() const { return data_->width; }
int Picture::height() const { return data_->height; }

// Overwrites the pixels, alpha included, instead of blending. The margin around the picture is not
// touched and stays clear.
void Picture::Clear(Color color) {
  const std::uint8_t px[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < width(); ++x) std::copy(px, px + 4, data_->PixelAt(x, y));
  }
  data_->Changed(0, 0, width(), height());
}

void Picture::FillPolygon(std::span<const Vector2> corners, Color color) {
  if (corners.size() < 3) return;
  const std::vector<Vector2> ring = CounterClockwise(corners);
  float lo_x = ring[0].x, hi_x = ring[0].x, lo_y = ring[0].y, hi_y = ring[0].y;
  for (const Vector2& p : ring) {
    lo_x = std::min(lo_x, p.x), hi_x = std::max(hi_x, p.x);
    lo_y = std::min(lo_y, p.y), hi_y = std::max(hi_y, p.y);
  }
  // The half-open pixel box around the ring, clipped to the picture: corners from -0.5 to 3.2
  // across give x0 = 0 and x1 = 4.
  const int x0 = std::max(0, static_cast<int>(std::floor(lo_x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(lo_y)));
  const int x1 = std::min(width(), static_cast<int>(std::ceil(hi_x)));
  const int y1 = std::min(height(), static_cast<int>(std::ceil(hi_y)));
  // Leaves before Changed, so a polygon wholly outside never marks an empty or inverted region.
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float coverage = Coverage(ring, x, y);
      if (coverage > 0.0f) Blend(data_->PixelAt(x, y), color, coverage);
    }
  }
  data_->Changed(x0, y0, x1, y1);
}

Color Picture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return Color::clear();
  const std::uint8_t* px = data_->PixelAt(x, y);
  return {Channel(px[0]), Channel(px[1]), Channel(px[2]), Channel(px[3])};
}
