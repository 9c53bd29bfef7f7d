/*
 * Declares the widgets that the gameplay screen writes to and the calls that change them. The
 * widgets are held by handle and may be unset, in which case the step that needs them is skipped.
 * Public methods either act at once or start one of the private sequences, which carry on over
 * later frames. The result panels share a layout: header, background, counted figures and footer,
 * with one set of handles for won and one for lost.
 */
#pragma once
// The gameplay screen: the HUD shown during the fight, the hit and low-health
// overlays, the briefing and countdown, the pause, continue, won, lost and
// loading panels. Player, weapon and enemy code call its small operations.
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/ui.h"

class UiManager : public Component {
 public:
  // Set by the first screen created; a later one doesn't take over while this is set.
  static inline Handle<UiManager> instance;

  Handle<GameObject> GamePlayObj;
  Handle<GameObject> MiniMapObj;
  Handle<Image> AutoShootBtn;
  // These two sprites also serve as the button's state: AutoFireUI compares the current picture
  // with them, so they must differ and the button must start with one of them.
  Sprite* AutoShootOff = nullptr;
  Sprite* AutoShootOn = nullptr;
  Handle<Text> WeaponNametxt;
  Handle<Text> ammotxt;
  Handle<GameObject> Bomb;
  Handle<GameObject> OtherWeapons;
  Handle<Text> Timetxt;
  Handle<Text> Killstxt;
  Handle<GameObject> DescritonPanel;
  Handle<PopupPanel> IntroCountDownPanel;
  Handle<Text> count_txt;
  Handle<PopupPanel> RetrivePanel;
  Handle<PopupPanel> WonPanel;
  Handle<PopupPanel> won_header;
  Handle<PopupPanel> won_bg;
  Handle<PopupPanel> won_footer_btns;
  // Switched on one at a time by index, so the order of the list is the order of appearance.
  std::vector<Handle<GameObject>> LevelStars;
  // The header labels hold the stored balances and change when a reward is paid; Coins_won and
  // Cash_won are the labels that roll up to it.
  Handle<Text> HEaderCoins_won;
  Handle<Text> HeaderCash_won;
  Handle<Text> Leveltxt_won;
  Handle<Slider> LevelSlider_won;
  Handle<Text> HeadShot_won;
  Handle<Text> Kills_won;
  Handle<Text> Coins_won;
  Handle<Text> Cash_won;
  Handle<GameObject> Victory_txt;
  Handle<GameObject> Footer_won;
  Handle<PopupPanel> LosePanel;
  Handle<PopupPanel> HeaderLosePanel;
  Handle<PopupPanel> BgLosePanel;
  Handle<PopupPanel> FooterLosePanel;
  Handle<Text> HEaderCoins_lose;
  Handle<Text> HeaderCash_lose;
  Handle<Text> Leveltxt_lose;
  Handle<Slider> LevelSlider_lose;
  Handle<Text> HeadShot_lose;
  Handle<Text> Kills_lose;
  Handle<Text> Coins_lose;
  Handle<Text> Cash_lose;
  Handle<GameObject> Collapsed_txt;
  AudioClip* CountDownHigh = nullptr;
  AudioClip* CountDownLow = nullptr;
  Handle<PopupPanel> PausedPanel;
  Handle<PopupPanel> HeaderPausePanel;
  Handle<PopupPanel> BackgroundPausePanel;
  Handle<PopupPanel> FooterPausePanel;
  Handle<Text> Goldtxt_pause;
  Handle<Text> Cashtxt_pause;
  Handle<Slider> PLevelSlider_pause;
  Handle<Text> PLevelstxt_pause;
  bool paused = false;
  Handle<GameObject> LoadingPanel;
  Handle<Image> BulletHitImage;
  Handle<Image> BloodImg;
  Handle<Image> HealthImg;
  // Seconds since the last hit, counted no further once it reaches 2. It starts at 0, so the first
  // disabling of the overlay comes after 2 seconds.
  float timeElapsed = 0.0f;
  // Rating of the last win, from 1 to 3 once WonPanelUI has run.
  int NoOfStars = 0;
  Handle<GameObject> Joystick;
  Handle<GameObject> Joystick_fireBtn;
  Handle<GameObject> FireBtn_InPlaceJs;
  Handle<GameObject> SceneChange;
  Handle<GameObject> ForZoomImg;
  // Filled in OnStart from the same object; the countdown plays its beeps through it.
  Handle<AudioSource> audiosource;
  Handle<GameObject> connectivitypanel;

  void GamePlayUI(bool b);
  void TimertxtUI(float timer);
  void KillstxtUI(int i);
  void Ammotxt(float t);
  void WeaponNameUI(const std::string& name);
  void WeaponsselectionUI(bool IsBomb);
  void ForZoomImgUI(bool b);
  void AutoFireUI();
  void BulletHitBlood();
  void HealthBar(float f);
  void FinalDamage(bool b);
  void IsStillCharacterUI(bool b);
  void IntroCount();
  void RetrivePanelUI();
  void PausedPanelUI();
  // Each pointer may be null to leave that widget unchanged.
  void HeaderAttribute(Text* cash, Text* gold, Slider* LevelSlider, Text* Leveltxt);
  void LoadingUI(const std::string& SceneName);
  void Victory_txt_UI(bool b);
  void Collapsed_txt_UI(bool b);
  void SceneChange_UI(bool b);
  void RetriveUI();
  void LosePanelUI();
  void WonPanelUI();
  // Advances by one frame's time, and OnFrame already calls it, so an extra call in the same frame
  // shortens the overlay.
  void BloodLerp();

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  // Sequences take their arguments by value, as they outlive the call that starts them.
  Sequence HealthBarSequence(float f);
  Sequence CountDown(float step);
  Sequence WonSequence(int stars);
  Sequence LostSequence();
};
