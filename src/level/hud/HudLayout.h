#pragma once
// The fight HUD's controls where the player wants them: the generated layout
// for the hand the phone is held with (Opt.LeftHanded), or the one the layout
// editor saved for this screen's aspect-ratio class and hand. Applied at
// start and again whenever the class or the hand changes; a saved layout that
// does not fit this screen (a narrower one of its class) gives way to the
// default, and stays stored.
#include <optional>
#include <string>
#include <vector>

#include "level/hud/HudLayoutStore.h"
#include "platform/component.h"

class HudLayout : public Component {
 public:
  static bool leftHanded();
  static void setLeftHanded(bool left);
  static std::string aspectClass();

  // The controls the editor moves (not those that follow another), in order.
  std::vector<HudControl*> editable() const;
  HudPlacements defaults() const;
  HudPlacements placements() const;
  // Places every control, followers with their leaders; an editable control
  // missing from `placements` takes its default.
  void Place(const HudPlacements& placements);
  // Why the layout shown now may not stand, or nothing; what is wrong with
  // `first` (the control being moved) is named before anything else.
  std::optional<std::string> Refusal(const HudControl* first = nullptr) const;
  // The stored layout (or the default), as at start.
  void ApplySaved();

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  std::vector<HudControl*> all() const;
  std::string applied_class_;
  bool applied_left_ = false;
  int applied_revision_ = -1;
};
