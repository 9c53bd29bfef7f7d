#pragma once
// A bar that fills itself at a fixed speed; it loads nothing.
#include "platform/component.h"
#include "platform/ui.h"

class LoadingScreen : public Component {
 public:
  Handle<Image> loadingBar;
  float loadSpeed = 0.5f;
  float targetProgress = 0.0f;
  bool isloaded = false;

 protected:
  void OnEnabled() override;
  void OnStart() override;
  void OnFrame() override;
};
