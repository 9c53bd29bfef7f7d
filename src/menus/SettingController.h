#pragma once
// The settings panel: look sensitivity, graphics quality, and the sound
// effects and music switches, each change stored at once.
#include <vector>

#include "platform/component.h"
#include "platform/ui.h"

class SettingController : public Component {
 public:
  // One per quality level, in level order; child 0 of each is its mark.
  std::vector<Handle<Button>> _quality;
  Handle<Image> SoundFxImg;
  Sprite* SoundOn = nullptr;
  Sprite* SoundOff = nullptr;
  Handle<Image> MusicFxImg;
  Sprite* MusicOn = nullptr;
  Sprite* MusicOff = nullptr;
  Handle<Slider> SenstivitySlider;

  void Quality(int i);
  void SetQuality(int i);
  void SoundFx();
  void MusicFx();
  void SetSenstivtyslider();

 protected:
  void OnStart() override;
  void OnFrame() override;
};
