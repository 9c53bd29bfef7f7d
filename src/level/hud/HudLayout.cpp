/*
 * Decides where the HUD's controls go: the placements saved for the current aspect class and hand,
 * with defaults for the rest. Place moves the editable controls first and then their followers.
 * Refusal judges the rectangles as they lie on screen, so a layout has to be placed before it can
 * be checked. OnFrame compares the class and hand last applied with the current ones and runs
 * ApplySaved again when they differ.
 */
#include "level/hud/HudLayout.h"

#include <algorithm>
#include <map>

#include "app/GameOptions.h"
#include "level/hud/HudLayoutRules.h"
#include "platform/ad_areas.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/ui.h"

namespace {
std::vector<std::string> NamesOf(const std::vector<HudControl*>& controls) {
  std::vector<std::string> names;
  for (const HudControl* c : controls) names.push_back(c->gameObject().name());
  return names;
}
}  // namespace

bool HudLayout::leftHanded() { return GameOptions::Get(GameOptions::kLeftHanded) == 1; }
void HudLayout::setLeftHanded(bool left) { GameOptions::Set(GameOptions::kLeftHanded, left ? 1 : 0); }
std::string HudLayout::aspectClass() { return HudAspectClass(SafeArea::screenSize()); }

std::vector<HudControl*> HudLayout::all() const { return gameObject().GetComponentsInChildren<HudControl>(true); }

std::vector<HudControl*> HudLayout::editable() const {
  std::vector<HudControl*> out;
  for (HudControl* c : all()) {
    if (!c->follows) out.push_back(c);
  }
  return out;
}

HudPlacements HudLayout::defaults() const {
  HudPlacements out;
  for (HudControl* c : editable()) out[c->gameObject().name()] = c->Default(leftHanded());
  return out;
}

HudPlacements HudLayout::placements() const {
  HudPlacements out;
  for (HudControl* c : editable()) out[c->gameObject().name()] = c->placement();
  return out;
}

void HudLayout::Place(const HudPlacements& placements) {
  const bool left = leftHanded();
  for (HudControl* c : editable()) {
    const auto it = placements.find(c->gameObject().name());
    // Each editable control is placed even when the map lacks it, so an empty map restores the
    // whole default layout.
    c->Place(left, it != placements.end() ? it->second : c->Default(left));
  }
  // A follower keeps its own place relative to its leader's.
  for (HudControl* c : all()) {
    HudControl* leader = c->follows.get();
    if (!leader) continue;
    const HudPlacement lead = leader->placement();
    // This reads the leader's new placement, so it must run after the loop above. A leader moved
    // from its default (100, 50) to (130, 50) shifts a follower with default (200, 80) to (230,
    // 80).
    const Vector2 moved = lead.position - leader->Default(left).position;
    c->Place(left, {c->Default(left).position + moved, lead.size, lead.opacity});
  }
}

std::optional<std::string> HudLayout::Refusal(const HudControl* first) const {
  std::vector<HudPiece> pieces;
  std::map<const HudControl*, int> groups;
  // The right side of an assignment is evaluated first, so the size is read before the new entry
  // is added and the groups are numbered from 0.
  for (const HudControl* c : editable()) groups[c] = static_cast<int>(groups.size());
  std::vector<HudControl*> controls = all();
  // HudLayoutRefusal reports the first problem it meets, so moving `first` to the front gets its
  // problems named first. The others keep their order, and a null `first` changes nothing.
  std::stable_partition(controls.begin(), controls.end(), [first](const HudControl* c) { return c == first; });
  for (const HudControl* c : controls) {
    const HudControl* leader = c->follows ? c->follows.get() : c;
    const auto group = groups.find(leader);
    for (const Rect& part : c->screenParts())
      pieces.push_back({c->caption, part, group != groups.end() ? group->second : -1});
  }
  std::vector<HudKeepClear> areas;
  if (const std::optional<AdViewAreas> ads = AdViewAreasOnScreen())
    areas = {{"the banner", ads->banner}, {"the MREC", ads->mrec}};
  return HudLayoutRefusal(pieces, SafeArea::screenRect(), areas);
}

void HudLayout::ApplySaved() {
  applied_class_ = aspectClass();
  applied_left_ = leftHanded();
  const HudPlacements saved = LoadHudLayout(applied_class_, applied_left_, NamesOf(editable()));
  Place(saved);
  // With nothing saved, Place has just put up the defaults, which are kept without a check.
  if (saved.empty()) return;
  if (const std::optional<std::string> why = Refusal()) {
    Log::Warning("The HUD layout saved for " + applied_class_ + " does not fit this screen (" + *why +
                 "): the default layout shows");
    // Only the shown placement changes here; the stored values are tried again at the next change
    // of class or hand.
    Place({});
  }
}

void HudLayout::OnStart() { ApplySaved(); }

void HudLayout::OnFrame() {
  // The hand is a store read: only when an option changed.
  const bool options_moved = GameOptions::Revision() != applied_revision_;
  if (aspectClass() != applied_class_ || (options_moved && leftHanded() != applied_left_)) ApplySaved();
  // The revision is noted even when the hand stayed the same, so a change to another option costs
  // one read of the hand and not one per frame.
  applied_revision_ = GameOptions::Revision();
}

REFLECT_TYPE(HudLayout) {}
