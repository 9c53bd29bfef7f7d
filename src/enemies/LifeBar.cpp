/*
 * Takes damage off a life bar, whose fill is itself the stored life value.
 */
#include "enemies/LifeBar.h"

#include "platform/format.h"
#include "platform/math.h"

float TakeLifePoints(Image* bar, Text* label, float points) {
  if (bar) bar->setFillAmount(Math::Max(bar->fillAmount() - points / kLifePointsPerBar, 0.0f));
  const float life = bar ? bar->fillAmount() : 0.0f;
  // The cast drops the fraction: a fill of 0.996 shows 99%, and 0.004 shows 0% with life left.
  if (label) label->setText(Format::Str(static_cast<int>(life * kLifePointsPerBar)) + "%");
  return life;
}
