#pragma once
// Where the ad overlay shows a banner (top centre) and an MREC (bottom left)
// on the current screen, in pixels from the bottom left, whether or not one
// shows now: the places no control may cover. Nothing in a run without the
// ad overlay.
#include <optional>

#include "platform/math.h"

struct AdViewAreas {
  Rect banner;
  Rect mrec;
};

std::optional<AdViewAreas> AdViewAreasOnScreen();
