#pragma once
// The splash bar: waits, then fills one step per frame. It loads nothing.
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/scenes.h"
#include "platform/ui.h"

class SplashScripts : public Component {
 public:
  Handle<Slider> _splashslider;
  bool load = false;
  std::shared_ptr<SceneLoad> operation;

 protected:
  void OnStart() override;

 private:
  Sequence Splash(std::string scene);
};
