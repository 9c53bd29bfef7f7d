#pragma once
// Whether a layout of the fight HUD may stand: every control inside the
// screen's safe part, none under the banner or the MREC, none over another.
// The reason a person reads when it may not, or nothing.
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

// One rectangle of a control (a control of several parts gives several).
struct HudPiece {
  std::string caption;
  Rect rect;  // pixels
  int group;  // pieces of one group never clash: a control's parts, its followers'
};

struct HudKeepClear {
  std::string name;  // "the banner"
  Rect rect;
};

std::optional<std::string> HudLayoutRefusal(const std::vector<HudPiece>& pieces, const Rect& screen,
                                            const std::vector<HudKeepClear>& areas);
