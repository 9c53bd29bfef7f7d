#pragma once
// Colours the Image (else the Text) on its object with a role of the chosen
// palette, keeping the alpha it has, and again whenever the choice changes:
// a HUD node that carries meaning by colour names its role instead of a
// colour.
#include "app/Palette.h"
#include "platform/component.h"

class PaletteTint : public Component {
 public:
  PaletteRole role = PaletteRole::Accent;

  // Applies the role's colour now.
  void Apply();

 protected:
  void OnEnabled() override;
  void OnFrame() override;

 private:
  int revision_ = -1;  // GameOptions' revision at the last Apply
};
