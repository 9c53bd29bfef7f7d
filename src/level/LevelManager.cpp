/*
 * Registers the level object and raises GameState when it starts, leaving the response to the
 * handlers attached there. StartIngGame and InPlace_UI are operations that act on the HUD, and
 * both do nothing when there is no HUD.
 */
#include "level/LevelManager.h"

#include "level/TypingText.h"
#include "level/UiManager.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/ui.h"

void LevelManager::OnCreated() {
  // Keeps the first level registered if another is created while it exists.
  if (!instance) instance = this;
}

void LevelManager::OnStart() { GameState.Invoke(); }

void LevelManager::StartIngGame() {
  UiManager* hud = UiManager::instance.get();
  if (!hud) return;
  hud->GamePlayUI(false);
  GameObject* briefing = hud->DescritonPanel.get();
  if (!briefing) return;
  // Toggle flips the popup, so the briefing has to be closed at this point; GameController::OkDes
  // flips it back.
  if (PopupPanel* popup = briefing->GetComponent<PopupPanel>()) popup->Toggle();
  if (TypingText* typing = briefing->GetComponent<TypingText>()) typing->StartDescription();
}

void LevelManager::InPlace_UI(bool b) {
  if (UiManager* hud = UiManager::instance.get()) hud->IsStillCharacterUI(b);
}

REFLECT_TYPE(LevelManager) {
  type.StaticField("instance", &LevelManager::instance)
      .Field("GameState", &LevelManager::GameState)
      .Field("LevelDescription", &LevelManager::LevelDescription)
      .Field("TotalKills", &LevelManager::TotalKills)
      .Operation("StartIngGame", &LevelManager::StartIngGame)
      .Operation("InPlace_UI", &LevelManager::InPlace_UI);
}
