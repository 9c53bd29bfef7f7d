#pragma once
// The floating life bar that soldiers and tanks share: damage comes in life
// points, and 100 of them empty a full bar.
#include "platform/ui.h"

inline constexpr float kLifePointsPerBar = 100.0f;

// Takes `points` off the bar's fill (kept at or above 0) and returns what is
// left; 0 without a bar. The label, when given, shows the rest as a whole
// percentage.
float TakeLifePoints(Image* bar, Text* label, float points);
