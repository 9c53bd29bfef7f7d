#pragma once
// Health as a number beside its bar: the bar's fill as a whole percentage
// ("75"), written whenever the fill has changed, so the two never disagree
// for longer than the frame the bar changed in.
#include "platform/component.h"
#include "platform/ui.h"

class HealthNumber : public Component {
 public:
  Handle<Image> bar;
  Handle<Text> number;

 protected:
  void OnStart() override;
  void OnLateFrame() override;

 private:
  void Show(float fill);
  float shown_ = -1.0f;
};
