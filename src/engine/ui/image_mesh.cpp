/*
 * Turns an ImageShape into quads and triangles of a draw list, with AddImage choosing the builder
 * by image type. Simple and filled shapes take their texture coordinates from At, which measures
 * against the whole rectangle, so a partial fill uncovers the sprite instead of squeezing it.
 * Sliced shapes use a grid of their own. A fill of nothing adds nothing, and a full one is drawn
 * like a simple image.
 */
#include "engine/ui/image_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// A point of the rectangle with the texture coordinate that lies under it.
UiVertex At(const ImageShape& s, Vector2 p) {
  // A rectangle with no width or height would divide by zero; 0 picks the left or bottom edge of
  // the texture.
  const float fx = s.rect.width != 0.0f ? (p.x - s.rect.x) / s.rect.width : 0.0f;
  const float fy = s.rect.height != 0.0f ? (p.y - s.rect.y) / s.rect.height : 0.0f;
  return {p.x, p.y, s.uv.left + (s.uv.right - s.uv.left) * fx, s.uv.bottom + (s.uv.top - s.uv.bottom) * fy, s.color};
}

void AddRect(UiDrawList& list, const ImageShape& s, const Rect& r) {
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  const UiVertex corners[4] = {At(s, {r.x, r.y}), At(s, {r.xMax(), r.y}), At(s, {r.xMax(), r.yMax()}),
                               At(s, {r.x, r.yMax()})};
  list.AddQuad(corners, s.texture);
}

void AddSliced(UiDrawList& list, const ImageShape& s) {
  const Rect& r = s.rect;
  // Borders wider than the rectangle shrink together.
  const float fit_x = s.border.x + s.border.z > r.width ? r.width / (s.border.x + s.border.z) : 1.0f;
  // Bottom and top borders of 30 in a height of 40 give 40 / 60, so each comes to 20 and the
  // middle row has no height left.
  const float fit_y = s.border.y + s.border.w > r.height ? r.height / (s.border.y + s.border.w) : 1.0f;
  const float xs[4] = {r.x, r.x + s.border.x * fit_x, r.xMax() - s.border.z * fit_x, r.xMax()};
  const float ys[4] = {r.y, r.y + s.border.y * fit_y, r.yMax() - s.border.w * fit_y, r.yMax()};
  const float us[4] = {s.uv.left, s.uv.left + s.uv_border.x, s.uv.right - s.uv_border.z, s.uv.right};
  // v is counted towards the top from uv.bottom, so the bottom border is subtracted there and the
  // top one added back from uv.top.
  const float vs[4] = {s.uv.bottom, s.uv.bottom - s.uv_border.y, s.uv.top + s.uv_border.w, s.uv.top};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Absent borders and a middle squeezed to nothing give cells without area, which are left
      // out.
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      const UiVertex corners[4] = {{xs[col], ys[row], us[col], vs[row], s.color},
                                   {xs[col + 1], ys[row], us[col + 1], vs[row], s.color},
                                   {xs[col + 1], ys[row + 1], us[col + 1], vs[row + 1], s.color},
                                   {xs[col], ys[row + 1], us[col], vs[row + 1], s.color}};
      list.AddQuad(corners, s.texture);
    }
  }
}

// Angles run counterclockwise from the right, with y up.
float StartDegrees(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Bottom: return -90.0f;
    case FillOrigin::Right: return 0.0f;
    case FillOrigin::Top: return 90.0f;
    case FillOrigin::Left: return 180.0f;
  }
  return -90.0f;
}

// Where the ray from the centre at `degrees` leaves the rectangle.
Vector2 EdgePoint(const Rect& r, float degrees) {
  const float a = degrees * Math::Deg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // The distances to the vertical and horizontal sides; the nearer one is the exit. A ray parallel
  // to a pair of sides never meets them, so infinity lets the other pair decide.
  const float t = std::min(std::fabs(c) > 1e-6f ? hw / std::fabs(c) : Math::Infinity,
                           std::fabs(s) > 1e-6f ? hh / std::fabs(s) : Math::Infinity);
  return {r.x + hw + c * t, r.y + hh + s * t};
}

// A fan from the centre, split at the corners so every triangle's outer edge
// lies on one side of the rectangle.
void AddRadial(UiDrawList& list, const ImageShape& s, float amount) {
  const Rect& r = s.rect;
  const float sweep = amount * 360.0f;
  const float start = StartDegrees(s.fill_origin);
  const float turn = s.clockwise ? -1.0f : 1.0f;
  const float corner = std::atan2(r.height, r.width) * Math::Rad2Deg;
  std::vector<float> steps = {0.0f, sweep};
  for (float c : {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner}) {
    // How far the sweep travels before it meets this corner. On a square filled clockwise from
    // Bottom, the corner at 225 gives -(225 + 90) = -315, which repeats to 45. With an amount of
    // 0.25 the sweep is 90, so only this corner splits the fan, into 0 to 45 and 45 to 90.
    const float step = Math::Repeat(turn * (c - start), 360.0f);
    if (step > 0.0f && step < sweep) steps.push_back(step);
  }
  std::sort(steps.begin(), steps.end());
  const UiVertex centre = At(s, r.center());
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    const UiVertex corners[3] = {centre, At(s, EdgePoint(r, start + turn * steps[i])),
                                 At(s, EdgePoint(r, start + turn * steps[i + 1]))};
    list.AddTriangle(corners, s.texture);
  }
}

void AddFilled(UiDrawList& list, const ImageShape& s) {
  const float a = Math::Clamp01(s.fill_amount);
  if (a <= 0.0f) return;
  if (a >= 1.0f) return AddRect(list, s, s.rect);
  Rect part = s.rect;
  switch (s.fill_method) {
    case FillMethod::Horizontal:
      part.width *= a;
      // Origins other than Right fill from the left edge. From Right, a width of 200 at 0.25
      // becomes 50, starting 150 in.
      if (s.fill_origin == FillOrigin::Right) part.x = s.rect.xMax() - part.width;
      return AddRect(list, s, part);
    case FillMethod::Vertical:
      part.height *= a;
      // Likewise, origins other than Top fill from the bottom edge.
      if (s.fill_origin == FillOrigin::Top) part.y = s.rect.yMax() - part.height;
      return AddRect(list, s, part);
    case FillMethod::Radial360:
      return AddRadial(list, s, a);
  }
}

}  // namespace

void AddImage(UiDrawList& list, const ImageShape& shape) {
  switch (shape.type) {
    case ImageType::Simple: return AddRect(list, shape, shape.rect);
    case ImageType::Sliced: return AddSliced(list, shape);
    case ImageType::Filled: return AddFilled(list, shape);
  }
}

}  // namespace engine
