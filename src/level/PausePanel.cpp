/*
 * Uses index as the open state, 0 for closed and 1 for open. The background switches at once,
 * while the child popups follow 0.7 seconds later.
 */
#include "level/PausePanel.h"

#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/ui.h"

void PausePanel::Toggle() {
  Image* background = GetComponent<Image>();
  if (index == 0) {
    if (background) background->setEnabled(true);
    StartSequence(ToggleChildren());
    index = 1;
  } else if (index >= 1) {
    StartSequence(ToggleChildren());
    if (background) background->setEnabled(false);
    index = 0;
  }
}

// Reaches direct children only. Each popup flips from its own state, so the children must be in
// step with index.
Sequence PausePanel::ToggleChildren() {
  co_await Wait(0.7f);
  const Transform& own = transform();
  for (int i = 0; i < own.childCount(); ++i) {
    if (PopupPanel* child = own.GetChild(i)->gameObject().GetComponent<PopupPanel>()) child->Toggle();
  }
  co_await Wait(0.7f);
}

REFLECT_TYPE(PausePanel) {
  type.Field("index", &PausePanel::index).Operation("Toggle", &PausePanel::Toggle);
}
