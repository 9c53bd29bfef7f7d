#pragma once
// One control of the fight HUD that the player may move, resize and fade in
// the layout editor. Its generated place is the right-handed default; the
// left-handed one keeps its size and takes mirrorAnchor and mirrorPosition.
// A control that `follows` another (the throw button in the fire button's
// place) moves, grows and fades with it and is not edited on its own.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui.h"

// How far the editor lets a control grow, shrink and fade.
inline constexpr float kHudMinSize = 0.6f, kHudMaxSize = 1.6f, kHudMinOpacity = 0.25f;

struct HudPlacement {
  Vector2 position;      // anchored position, in HUD canvas units
  float size = 1.0f;     // times the generated size
  float opacity = 1.0f;  // times the generated opacity
  bool operator==(const HudPlacement&) const = default;
};

class HudControl : public Component {
 public:
  // What the editor's reasons call it ("FIRE", "MOVE STICK").
  std::string caption;
  Vector2 mirrorAnchor{0.5f, 0.5f};
  Vector2 mirrorPosition{0.0f, 0.0f};
  Handle<HudControl> follows;

  HudPlacement Default(bool leftHanded);
  // On the hand's anchors, at `placement`.
  void Place(bool leftHanded, const HudPlacement& placement);
  const HudPlacement& placement() const { return placement_; }
  // Its rectangle and those of what it shows (its caption below it), in
  // pixels, as laid out now.
  std::vector<Rect> screenParts() const;
  bool Covers(Vector2 position) const;

 private:
  // The generated values, read before the first change.
  void Capture();

  template <class T>
  struct Faded {
    Handle<T> part;
    float alpha;
  };
  bool captured_ = false;
  Vector2 anchor_;
  Vector2 position_;
  std::vector<Faded<Image>> images_;
  std::vector<Faded<Text>> texts_;
  HudPlacement placement_;
};
