/*
 * Answers whether a button could be pressed on the screen right now, and finds such a button by
 * its caption. The search filters by caption first, then applies the full press test, which ends
 * in a hit test at the button's centre.
 */
#include "platform/ui_reach.h"

#include "engine/ui/canvas_registry.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace {

// Walks up from the object itself through all its parents, since a popup panel on any of them that
// is sliding, not shown or partly hidden moves or covers the button.
bool AtRest(const GameObject& object) {
  for (const Transform* at = &object.transform(); at; at = at->parent()) {
    for (const PopupPanel* panel : at->gameObject().GetComponents<PopupPanel>()) {
      if (panel->isSliding() || !panel->isShown() || panel->hiddenFraction() > 0.0f) return false;
    }
  }
  return true;
}

bool ReadsAs(const Button& button, std::string_view caption) {
  for (const Text* label : button.gameObject().GetComponentsInChildren<Text>(false)) {
    if (label->enabled() && label->text() == caption) return true;
  }
  return false;
}

}  // namespace

bool CanPress(const Button& button) {
  if (!button.isActiveAndEnabled() || !button.interactable) return false;
  const GameObject& object = button.gameObject();
  if (!AtRest(object)) return false;
  const auto rect = engine::ScreenRectOf(object);
  if (!rect || rect->width <= 0.0f || rect->height <= 0.0f) return false;
  // The hit test must come back with this very button; another widget on top of its centre makes
  // it unpressable.
  return engine::WidgetAt(rect->center()) == &button;
}

Button* PressableButtonCaptioned(std::string_view caption) {
  const std::vector<Canvas*> canvases = engine::CanvasesInDrawOrder();
  // Both lists are searched from the back, so among several matches the one on the last-drawn
  // canvas is returned.
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    const std::vector<Button*> buttons = (*canvas)->gameObject().GetComponentsInChildren<Button>(false);
    for (auto button = buttons.rbegin(); button != buttons.rend(); ++button) {
      if (ReadsAs(**button, caption) && CanPress(**button)) return *button;
    }
  }
  return nullptr;
}
