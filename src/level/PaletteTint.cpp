/*
 * Colours the node when it is enabled, then compares the options' revision each frame and
 * recolours only when it has moved on.
 */
#include "level/PaletteTint.h"

#include "app/GameOptions.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/ui.h"

namespace {
Color WithAlpha(Color c, float alpha) {
  c.a = alpha;
  return c;
}
}  // namespace

void PaletteTint::OnEnabled() { Apply(); }

void PaletteTint::OnFrame() {
  if (revision_ != GameOptions::Revision()) Apply();
}

void PaletteTint::Apply() {
  // Recorded even if the object has neither Image nor Text, so OnFrame does not try again every
  // frame.
  revision_ = GameOptions::Revision();
  const Color colour = Palette::Of(role);
  if (Image* image = GetComponent<Image>()) image->color = WithAlpha(colour, image->color.a);
  else if (Text* text = GetComponent<Text>()) text->color = WithAlpha(colour, text->color.a);
}

REFLECT_TYPE(PaletteTint) {
  type.Field("role", &PaletteTint::role).Operation("Apply", &PaletteTint::Apply);
}
