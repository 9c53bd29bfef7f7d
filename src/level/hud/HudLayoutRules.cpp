/*
 * Tests the pieces in the order given, each against the screen, then the areas to keep clear, then
 * the pieces after it, and returns the first problem found, so the caller's order decides which
 * control is named.
 */
#include "level/hud/HudLayoutRules.h"

#include <algorithm>

namespace {

constexpr float kTouching = 0.5f;  // pixels two rectangles may share along an edge

}  // namespace

std::optional<std::string> HudLayoutRefusal(const std::vector<HudPiece>& pieces, const Rect& screen,
                                            const std::vector<HudKeepClear>& areas) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const HudPiece& a = pieces[i];
    if (!screen.Encloses(a.rect, kTouching)) return a.caption + " would be off the screen";
    for (const HudKeepClear& area : areas) {
      if (a.rect.Overlaps(area.rect, kTouching)) return a.caption + " would be under " + area.name;
    }
    // Starting after i tests each pair once, and the earlier piece is the one said to cover the
    // other.
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      const HudPiece& b = pieces[j];
      if (a.group != b.group && a.rect.Overlaps(b.rect, kTouching)) return a.caption + " would cover " + b.caption;
    }
  }
  return std::nullopt;
}
