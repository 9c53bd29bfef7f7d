#pragma once
// The shop panel's three unlock-everything results: everything (and no
// ads), every level of both modes, or every gun with all its skins. A
// completed purchase of the matching offer calls them.
#include <string>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/ui.h"

class ShopController : public Component {
 public:
  int NoOfLevels = 0;
  int NoOfGuns = 0;
  int NoOfSkins = 0;
  Handle<GameObject> Shop_congrets_panel;
  Handle<PopupPanel> ThisPanel;
  Handle<PopupPanel> ShopCongretsPanel;
  Handle<Text> Shop_congrets_txt;
  std::string allGame_st;
  std::string all_levels_st;
  std::string all_guns_st;
  Handle<AudioSource> _audiosource;
  AudioClip* congrets = nullptr;

  void UnLockAllGameResult();
  void UnlockAllLevelsResult();
  void UnlockAllGunsResult();

 protected:
  void OnStart() override;

 private:
  void OpenLevels();
  void OpenGunsAndSkins();
  void Finish(const std::string& message);
};
