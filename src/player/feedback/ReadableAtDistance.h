#pragma once
// On a floating world-space label (a soldier's hit score): grows the label
// with its distance from the main camera beyond NearDistance, up to
// MostScale, so a number that pops up far away still reads on a phone; and
// keeps a dark copy of the label's text behind it (Shadow), so it reads on
// sand, snow and sky alike. The label's own text and motion are untouched.
#include "platform/component.h"
#include "platform/ui.h"

// The label's scale at `distance` metres.
float ReadableScale(float distance, float nearDistance, float mostScale);

class ReadableAtDistance : public Component {
 public:
  Handle<Text> Label;
  Handle<Text> Shadow;
  float NearDistance = 6.0f;
  float MostScale = 4.0f;

 protected:
  void OnLateFrame() override;
};
