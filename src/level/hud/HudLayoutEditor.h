#pragma once
// The HUD layout editor: over the fight HUD, a finger or the mouse drags a
// control to a new place; the sliders set the chosen control's size and
// opacity; GRID snaps moves to a grid; RESET brings back the default of the
// hand. Every change shows at once, with the reason the layout may not stand
// (off the screen, under an ad, over another control). SAVE stores it for
// this aspect-ratio class and hand, refusing a layout that may not stand;
// CANCEL puts back what was there. Panels named in `covers` (the pause
// panel) are folded away while it is open. In a fight it edits the HUD
// itself; over the main menu, a preview of it (hud/HudLayoutPreview).
#include <optional>
#include <string>
#include <vector>

#include "level/hud/HudLayout.h"
#include "platform/component.h"
#include "platform/ui.h"

class HudLayoutEditor : public Component {
 public:
  static constexpr float kGrid = 20.0f;  // HUD canvas units

  Handle<HudLayout> layout;  // the one above it when not given
  Handle<DragSurface> surface;
  Handle<Slider> size;
  Handle<Slider> opacity;
  Handle<Text> chosen;
  Handle<Text> reason;
  Handle<Text> grid;
  std::vector<Handle<GameObject>> covers;
  // Shown only while it is open (a preview of the HUD, over a menu).
  std::vector<Handle<GameObject>> shows;

  void Open();
  void Save();
  void Cancel();
  void ResetLayout();
  void ToggleGrid();
  void SizeChanged();
  void OpacityChanged();

  // What the drag surface reports, in pixels.
  void Press(int pointer, Vector2 position);
  void Drag(int pointer, Vector2 delta);
  void Release(int pointer);

  bool isOpen() const { return open_; }
  bool snapsToGrid() const { return snap_; }
  const HudControl* selected() const { return selected_.get(); }
  const HudPlacements& working() const { return working_; }

 private:
  HudLayout* Hud();
  void Show();
  void Close();
  void Change(const HudPlacement& placement);

  bool open_ = false;
  bool snap_ = false;
  HudPlacements working_;
  Handle<HudControl> selected_;
  std::optional<int> dragging_;
  Vector2 unsnapped_;
};
