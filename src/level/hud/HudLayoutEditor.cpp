/*
 * Edits a working copy of the HUD's placements and shows each change on the HUD itself. Open fills
 * the copy from what is shown, Press picks a control, and Drag and the sliders alter its entry
 * through Change, which places the whole copy and refreshes the texts. The store is written only
 * by Save, so Cancel can go back by applying the stored layout again. The selection outlives the
 * drag, which lets the sliders work on a control after the finger is lifted.
 */
#include "level/hud/HudLayoutEditor.h"

#include <algorithm>
#include <cmath>

#include "level/SetActive.h"
#include "level/hud/HudLayoutStore.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

namespace {
// Rounds to the nearest grid line, with halves going away from zero: 47 becomes 40, 50 becomes 60
// and -50 becomes -60.
float Snapped(float v) { return std::round(v / HudLayoutEditor::kGrid) * HudLayoutEditor::kGrid; }
}  // namespace

HudLayout* HudLayoutEditor::Hud() {
  // The layout found is kept in the field, so code that has checked Hud() can go on to use
  // `layout` directly.
  if (!layout) layout = Handle<HudLayout>(gameObject().GetComponentInParent<HudLayout>());
  return layout.get();
}

void HudLayoutEditor::Open() {
  HudLayout* hud = Hud();
  if (open_ || !hud) return;
  open_ = true;
  gameObject().SetActive(true);
  if (DragSurface* s = surface.get()) {
    s->onPress = [this](int pointer, Vector2 at) { Press(pointer, at); };
    s->onDrag = [this](int pointer, Vector2, Vector2 delta) { Drag(pointer, delta); };
    s->onRelease = [this](int pointer, Vector2) { Release(pointer); };
  }
  for (const Handle<GameObject>& panel : covers) {
    // Scaling to zero hides a panel but leaves it active. Close sets the scale to one, so `covers`
    // should name panels whose normal scale is one.
    if (GameObject* p = panel.get()) p->transform().setLocalScale(Vector3::zero());
  }
  for (const Handle<GameObject>& shown : shows) SetActive(shown, true);
  // The copy starts from what is shown, not from the store: if the saved layout did not fit this
  // screen, editing begins at the default.
  working_ = hud->placements();
  selected_ = {};
  dragging_.reset();
  Show();
}

void HudLayoutEditor::Close() {
  open_ = false;
  dragging_.reset();
  for (const Handle<GameObject>& panel : covers) {
    if (GameObject* p = panel.get()) p->transform().setLocalScale(Vector3::one());
  }
  for (const Handle<GameObject>& shown : shows) SetActive(shown, false);
  gameObject().SetActive(false);
}

void HudLayoutEditor::Save() {
  HudLayout* hud = Hud();
  if (!open_ || !hud) return;
  // The check covers the whole layout, and the selected control only decides which reason comes
  // first. On refusal the editor stays open with the working copy intact.
  if (hud->Refusal(selected_.get())) return Show();  // the reason stays on the editor
  std::vector<std::string> names;
  for (const auto& [name, placement] : working_) names.push_back(name);
  const std::string aspect = HudLayout::aspectClass();
  const bool left = HudLayout::leftHanded();
  // The comparison is exact, float by float. For a layout equal to the default the stored keys
  // must go, or the older saved layout would come back at the next ApplySaved.
  if (working_ == hud->defaults()) {
    DeleteHudLayout(aspect, left, names);  // the default follows the hand and the generator
  } else {
    SaveHudLayout(aspect, left, working_);
  }
  Close();
}

void HudLayoutEditor::Cancel() {
  if (!open_) return;
  if (HudLayout* hud = Hud()) hud->ApplySaved();
  Close();
}

void HudLayoutEditor::ResetLayout() {
  HudLayout* hud = Hud();
  if (!open_ || !hud) return;
  working_ = hud->defaults();
  hud->Place(working_);
  if (const HudControl* c = selected_.get()) {
    if (Slider* s = size.get()) s->setValue(1.0f);
    if (Slider* o = opacity.get()) o->setValue(1.0f);
    // The drag position has to be reset too, or a drag still under way would carry on from the
    // place before the reset.
    unsnapped_ = working_[c->gameObject().name()].position;
  }
  Show();
}

void HudLayoutEditor::ToggleGrid() {
  snap_ = !snap_;
  Show();
}

void HudLayoutEditor::SizeChanged() {
  const HudControl* c = selected_.get();
  const Slider* s = size.get();
  if (!open_ || !c || !s) return;
  // Starting from the control's current entry keeps its position and opacity while the size
  // changes.
  HudPlacement p = working_[c->gameObject().name()];
  p.size = std::clamp(s->value(), kHudMinSize, kHudMaxSize);
  Change(p);
}

void HudLayoutEditor::OpacityChanged() {
  const HudControl* c = selected_.get();
  const Slider* o = opacity.get();
  if (!open_ || !c || !o) return;
  HudPlacement p = working_[c->gameObject().name()];
  p.opacity = std::clamp(o->value(), kHudMinOpacity, 1.0f);
  Change(p);
}

void HudLayoutEditor::Press(int pointer, Vector2 position) {
  HudLayout* hud = Hud();
  // While one pointer drags, presses by others are ignored, so a second finger cannot take over
  // the selection. A press that hits no control leaves the earlier selection as it was.
  if (!open_ || !hud || dragging_) return;
  // The topmost shown control under the finger; a follower hands over to its leader.
  const std::vector<HudControl*> controls = hud->gameObject().GetComponentsInChildren<HudControl>(false);
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    if (!(*it)->Covers(position)) continue;
    HudControl* chosen_control = (*it)->follows ? (*it)->follows.get() : *it;
    if (!chosen_control) continue;
    selected_ = Handle<HudControl>(chosen_control);
    dragging_ = pointer;
    const HudPlacement p = working_[chosen_control->gameObject().name()];
    // The drag continues from the control's stored position and not from the finger, so the
    // control does not jump to the touch point.
    unsnapped_ = p.position;
    if (Slider* s = size.get()) s->setValue(p.size);
    if (Slider* o = opacity.get()) o->setValue(p.opacity);
    Show();
    return;
  }
}

void HudLayoutEditor::Drag(int pointer, Vector2 delta) {
  const HudControl* c = selected_.get();
  const Canvas* canvas = Hud() ? layout->GetComponent<Canvas>() : nullptr;
  // The scale factor must be above zero because the next line divides by it; written this way the
  // test also turns away a NaN.
  if (!open_ || !c || dragging_ != pointer || !canvas || !(canvas->scaleFactor() > 0.0f)) return;
  // Pixels become canvas units here: 30 pixels at a scale factor of 1.5 are 20 units. The sum is
  // kept unsnapped so that small moves count: from 40, three moves of 4 give 44, 48 and 52, which
  // snap to 40, 40 and 60. Adding to the snapped value would leave the control at 40.
  unsnapped_ = unsnapped_ + delta * (1.0f / canvas->scaleFactor());
  HudPlacement p = working_[c->gameObject().name()];
  p.position = snap_ ? Vector2{Snapped(unsnapped_.x), Snapped(unsnapped_.y)} : unsnapped_;
  Change(p);
}

void HudLayoutEditor::Release(int pointer) {
  // Only the pointer that began the drag can end it.
  if (dragging_ == pointer) dragging_.reset();
}

void HudLayoutEditor::Change(const HudPlacement& placement) {
  // A control must be selected, which the callers check first. Placing comes before Show, because
  // the reason shown there is measured from the rectangles on screen.
  working_[selected_->gameObject().name()] = placement;
  if (HudLayout* hud = Hud()) hud->Place(working_);
  Show();
}

void HudLayoutEditor::Show() {
  const std::optional<std::string> why = Hud() ? layout->Refusal(selected_.get()) : std::nullopt;
  if (Text* t = reason.get()) t->setText(why ? "NOT SAVED: " + *why : "");
  if (Text* t = grid.get()) t->setText(snap_ ? "GRID ON" : "GRID OFF");
  if (Text* t = chosen.get()) {
    const HudControl* c = selected_.get();
    t->setText(c ? c->caption : "TAP A CONTROL TO MOVE IT");
  }
}

REFLECT_TYPE(HudLayoutEditor) {
  using E = HudLayoutEditor;
  type.Field("layout", &E::layout)
      .Field("surface", &E::surface)
      .Field("size", &E::size)
      .Field("opacity", &E::opacity)
      .Field("chosen", &E::chosen)
      .Field("reason", &E::reason)
      .Field("grid", &E::grid)
      .Field("covers", &E::covers)
      .Field("shows", &E::shows)
      .Operation("Open", &E::Open)
      .Operation("Save", &E::Save)
      .Operation("Cancel", &E::Cancel)
      .Operation("ResetLayout", &E::ResetLayout)
      .Operation("ToggleGrid", &E::ToggleGrid)
      .Operation("SizeChanged", &E::SizeChanged)
      .Operation("OpacityChanged", &E::OpacityChanged);
}
