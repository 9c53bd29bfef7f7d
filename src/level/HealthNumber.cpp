/*
 * Shows the bar's fill as a whole percentage, checked late in the frame so that changes made
 * earlier in it are seen, and rewrites the text only when the fill differs from the last one
 * shown.
 */
#include "level/HealthNumber.h"

#include <cmath>

#include "platform/format.h"
#include "platform/reflect.h"

void HealthNumber::OnStart() {
  if (const Image* fill = bar.get()) Show(fill->fillAmount());
}

void HealthNumber::OnLateFrame() {
  const Image* fill = bar.get();
  if (fill && fill->fillAmount() != shown_) Show(fill->fillAmount());
}

void HealthNumber::Show(float fill) {
  shown_ = fill;
  // A sliver of health left reads 1, never a 0 that looks like death.
  int percent = static_cast<int>(std::lround(fill * 100.0f));
  // A fill of 0.004 rounds to 0 and is raised to 1; a fill of exactly 0 stays 0.
  if (percent == 0 && fill > 0.0f) percent = 1;
  if (Text* text = number.get()) text->setText(Format::Str(percent));
}

REFLECT_TYPE(HealthNumber) {
  type.Field("bar", &HealthNumber::bar).Field("number", &HealthNumber::number);
}
