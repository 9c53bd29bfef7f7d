#pragma once
// The parts of the gameplay screen the player touches, built in code on a
// canvas: the HUD root, the hit flash, the low-health overlay, the health bar,
// the continue and lost panels, the transition overlay and the collapsed
// text; with the lost path's sequencer beside it.
#include <string>

#include "level/GameStatus.h"
#include "level/UiManager.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui.h"

namespace playertest {

class HudProbe {
 public:
  HudProbe() {
    canvas_.AddComponent<Canvas>();
    ui.GamePlayObj = &Child("GamePlay");
    ui.MiniMapObj = &Child("MiniMap");
    ui.BulletHitImage = &Child("BulletHit").AddComponent<Image>();
    ui.BulletHitImage->setEnabled(false);
    ui.BloodImg = &Child("Blood").AddComponent<Image>();
    ui.BloodImg->setEnabled(false);
    ui.HealthImg = &Child("Health").AddComponent<Image>();
    ui.RetrivePanel = &Panel("Continue");
    ui.LosePanel = &Panel("Lost");
    ui.SceneChange = &Child("SceneChange");
    ui.SceneChange->SetActive(false);
    ui.Collapsed_txt = &Child("Collapsed");
    ui.Collapsed_txt->SetActive(false);
    GameObject::Create("GameStatus").AddComponent<GameStatus>();
  }

  bool hudShown() const { return ui.GamePlayObj->activeSelf(); }
  bool hitFlash() const { return ui.BulletHitImage->enabled(); }
  bool lowHealth() const { return ui.BloodImg->enabled(); }
  float healthBar() const { return ui.HealthImg->fillAmount(); }
  bool continueShown() const { return ui.RetrivePanel->isShown(); }
  bool lostShown() const { return ui.LosePanel->isShown(); }
  bool transitionShown() const { return ui.SceneChange->activeSelf(); }
  bool collapsedShown() const { return ui.Collapsed_txt->activeSelf(); }

 private:
  GameObject& Child(const std::string& name) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&canvas_.transform(), false);
    return object;
  }
  // Hidden, as panels wait until toggled.
  PopupPanel& Panel(const std::string& name) {
    GameObject& object = Child(name);
    PopupPanel& panel = object.AddComponent<PopupPanel>();
    object.SetActive(false);
    return panel;
  }

  GameObject& canvas_ = GameObject::Create("Canvas");

 public:
  UiManager& ui = canvas_.AddComponent<UiManager>();
};

}  // namespace playertest
