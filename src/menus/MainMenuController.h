#pragma once
// The main menu: balances and level progress, the way to play, the settings,
// shop and daily-reward panels, rewarded top-ups, the outside links and the
// exit confirmation on the back key. One is registered at a time, so that the
// daily-reward payer can refresh the balances shown here.
#include <string>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/ui.h"

class MainMenuController : public Component {
 public:
  static inline Handle<MainMenuController> instance;

  Handle<GameObject> LoadingObj;
  Handle<GameObject> ExitPanel;
  Handle<GameObject> InternetReachabilityPanel;
  Handle<GameObject> Cashpanel;
  Handle<GameObject> Goldpanel;
  Handle<GameObject> ShopsPanel;
  Handle<GameObject> DailyRewardPanel;
  Handle<PopupPanel> header_mainmenu_panel;
  Handle<PopupPanel> footer_mainmenu_panel;
  Handle<PopupPanel> left_mainmenu_panel;
  Handle<PopupPanel> right_mainmenu_panel;
  Handle<Text> Scoretxt;
  Handle<Text> Goldtxt;
  Handle<Slider> LevelsSlider;
  Handle<Text> Levelstxt;
  std::string LikeItString;
  std::string MoreGamesString;
  std::string PrivacyString;
  Handle<AudioSource> _audiosource;
  AudioClip* alert = nullptr;
  int _checkIndex = 0;

  void PlayBtn(const std::string& scene);
  void ExitButtonClicked();
  void SettingButtonClicked();
  void Yes();
  void ExitNoClicked();
  void SettingOkClicked();
  void MoreGames();
  void LikeIt();
  void Privacy();
  void ShopsUI();
  void DailyRewardUI();
  void MainmenuPanels();
  void CashPanelUI();
  void GoldPanelUI();
  void AddCashRewarded();
  void AddGoldRewarded();
  void addcash();
  void AddGold();
  void addcashRewardEvent();
  void AddGoldRewardEvent();
  void AddScore(int amount);
  void CashUI();
  void GoldUI();
  void LevelUI();
  bool InternetConnectivity();
  void AudioSource_(AudioClip* clip);

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  // Shows the no-connection notice and tells whether the device is offline.
  bool Offline();
  bool MenuAtRest() const;
  void AskRewardedView(void (MainMenuController::*handler)());
};
