#pragma once
// The layouts the editor saved, in the progress store, one per aspect-ratio
// class and hand: for each control, under keys of our own,
//   HudLayout.<class>.<hand>.<control>.x | .y | .size | .opacity  (floats)
// <class> is 4x3 (narrower than 1.55:1), 16x9 (to 1.95:1) or 20x9 (wider),
// <hand> right or left (the Opt.LeftHanded option), <control> the control's
// object name.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "level/hud/HudControl.h"

std::string HudAspectClass(Vector2 screenSize);
std::string HudLayoutKey(std::string_view aspectClass, bool leftHanded, std::string_view control,
                         std::string_view field);

using HudPlacements = std::map<std::string, HudPlacement>;  // by control name

// The saved placements of `controls` (a control saved without one of its
// values is left out: it takes its default).
HudPlacements LoadHudLayout(std::string_view aspectClass, bool leftHanded, const std::vector<std::string>& controls);
void SaveHudLayout(std::string_view aspectClass, bool leftHanded, const HudPlacements& placements);
void DeleteHudLayout(std::string_view aspectClass, bool leftHanded, const std::vector<std::string>& controls);
