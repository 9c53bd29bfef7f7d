#include "level/hud/HudLayoutRules.h"

#include <algorithm>

namespace {

constexpr float kTouching = 0.5f;  // pixels two rectangles may share along an edge

bool Overlap(const Rect& a, const Rect& b) {
  return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > kTouching &&
         std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > kTouching;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kTouching && inner.y >= outer.y - kTouching &&
         inner.xMax() <= outer.xMax() + kTouching && inner.yMax() <= outer.yMax() + kTouching;
}

}  // namespace

std::optional<std::string> HudLayoutRefusal(const std::vector<HudPiece>& pieces, const Rect& screen,
                                            const std::vector<HudKeepClear>& areas) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const HudPiece& a = pieces[i];
    if (!Inside(a.rect, screen)) return a.caption + " would be off the screen";
    for (const HudKeepClear& area : areas) {
      if (Overlap(a.rect, area.rect)) return a.caption + " would be under " + area.name;
    }
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      const HudPiece& b = pieces[j];
      if (a.group != b.group && Overlap(a.rect, b.rect)) return a.caption + " would cover " + b.caption;
    }
  }
  return std::nullopt;
}
