#pragma once
// A loading panel: a fixed-length bar, then the scene load. Set LoadingScene,
// then activate the panel's object.
#include <string>

#include "platform/component.h"
#include "platform/ui.h"

class LoadingScript : public Component {
 public:
  Handle<Slider> _loadingSlider;
  Handle<Text> Loadingtxt;
  std::string LoadingScene;
  bool isPlay = false;
  float timer = 0.0f;
  float duration = 5.0f;

 protected:
  void OnEnabled() override;
  void OnStart() override;
  void OnFrame() override;
};
