#pragma once
// Null-tolerant steps on a menu screen's widgets: a missing widget is skipped.
#include <string>

#include "platform/game_object.h"
#include "platform/ui.h"

namespace menus {

inline void TogglePanel(PopupPanel* popup) {
  if (popup) popup->Toggle();
}

// Toggles the popup panel on `panel`'s object.
inline void TogglePanel(GameObject* panel) { TogglePanel(panel ? panel->GetComponent<PopupPanel>() : nullptr); }

inline bool PanelShown(GameObject* panel) {
  const PopupPanel* popup = panel ? panel->GetComponent<PopupPanel>() : nullptr;
  return popup ? popup->isShown() : panel && panel->activeSelf();
}

inline void Show(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

inline void SetLabel(Text* label, const std::string& value) {
  if (label) label->setText(value);
}

}  // namespace menus
