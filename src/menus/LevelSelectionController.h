#pragma once
// The mode and level selection screen: the player picks a mode, opens its
// level panel, picks an unlocked level and leaves for the next scene through
// the loading screen. Locked levels show their lock and cannot be pressed;
// the unlock confirmation opens the scene's chosen level for free.
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/ui.h"

class LevelSelectionController : public Component {
 public:
  Handle<GameObject> ModePanel;
  // Per mode button, in mode order; child 0 is its highlight.
  std::vector<Handle<GameObject>> ModesObj;
  // Per mode, its level panel; the buttons are child 0 -> child 0's children,
  // each with its lock icon as child 0.
  std::vector<Handle<GameObject>> Levels;
  // Per mode, its level entries; child 1 of each is the highlight frame.
  std::vector<Handle<GameObject>> HighlighterObj;
  Handle<GameObject> CongretsPanel;
  Handle<GameObject> UnlockThisLevelPanel;
  Handle<GameObject> LoadingObj;
  Handle<GameObject> CashPanel;
  Handle<GameObject> GoldPanel;
  Handle<Text> Scoretxt;
  Handle<Text> GoldTxt;
  Handle<Slider> LevelSlider;
  Handle<Text> Levelstxt;
  Handle<GameObject> Slectbtn;
  // The level the unlock confirmation opens; set in the scene.
  int SelectedLevelNumber = 0;
  Handle<GameObject> InternetConnectivityPanel;
  Handle<AudioSource> _audiosource;
  AudioClip* congrets = nullptr;
  AudioClip* alert = nullptr;
  AudioClip* swap = nullptr;

  void ModeSelection(int index);
  void MoveToLevels();
  void MoveToMode();
  void LevelInitiliaze(int mode);
  void SelectLevel(int index);
  void CurrentLevelUnlock();
  void UnlockConfirmationPanel(int index);
  void SceneChange(const std::string& scene);
  void NextButton();
  void BackButtonCLicked();
  void CashPanelUI();
  void GoldPanelUI();
  void AddCashRewarded();
  void AddGoldRewarded();
  void AddCash();
  void AddGold();
  void addcashRewardEvent();
  void AddGoldRewardEvent();
  void CashUI();
  void GoldUI();
  void LevelUI();
  void Highlighter(int index);
  void ModeSelectionHighlighter(int index);
  bool InternetConnectivity();
  void AudioSource_(AudioClip* clip);

 protected:
  void OnStart() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  // The level buttons of mode m's panel, in level order.
  std::vector<GameObject*> LevelButtons(int mode) const;
  // Without a connection: the alert and the notice, and false.
  bool ConnectedOrNoticed();
  void RequestRewarded(void (LevelSelectionController::*handler)());
  void PayCash(int amount);
  void PayGold(int amount);
};
