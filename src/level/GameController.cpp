/*
 * Turns button presses into changes of the shared fight flags in Variables, the saved level
 * selection, the HUD and the ads. Scene changes go through the HUD's LoadingUI. A continue takes
 * two steps: Retrive registers RetriveResult on the reward event, and RetriveResult brings the
 * player back when that event is raised. The HUD is looked up at each use and skipped when there
 * is none, while the flags and ads are still handled.
 */
#include "level/GameController.h"

#include <string>

#include "ads/ApplovinMasterScript.h"
#include "app/DataManager.h"
#include "app/ProgressKeys.h"
#include "app/SoundManager.h"
#include "level/UiManager.h"
#include "level/Variables.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/scenes.h"
#include "platform/shared_names.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "player/FpsControllerVarnok.h"

namespace {
const SceneName<GameController> kMainMenu("MainMenu");

// Valid level indices are 0 to 4.
constexpr int kLevelsPerMode = 5;

UiManager* Hud() { return UiManager::instance.get(); }

// Flips the flags instead of setting them, so pause and resume must alternate: with both true,
// PauseGame makes them false and Resume makes them true again.
void FlipFightAndClock() {
  Variables::GameStart = !Variables::GameStart;
  Variables::TimerStart = !Variables::TimerStart;
}
}  // namespace

void GameController::OnStart() { _audiosource = GetComponent<AudioSource>(); }

void GameController::AutoFireAction() {
  Log::Info("www");
  if (Hud()) Hud()->AutoFireUI();
  Variables::AutoFire = !Variables::AutoFire;
}

// Toggles the same popup that LevelManager::StartIngGame opened, which closes the briefing, then
// starts the HUD's intro count.
void GameController::OkDes() {
  if (Hud() && Hud()->DescritonPanel) {
    if (PopupPanel* briefing = Hud()->DescritonPanel->GetComponent<PopupPanel>()) briefing->Toggle();
  }
  if (Hud()) Hud()->IntroCount();
  ApplovinMasterScript::Instance().ShowBanner();
}

void GameController::PauseGame() {
  FlipFightAndClock();
  if (Hud()) Hud()->PausedPanelUI();
  ApplovinMasterScript::Instance().ShowInterstitial();
}

void GameController::Resume() {
  FlipFightAndClock();
  if (Hud()) Hud()->PausedPanelUI();
  ApplovinMasterScript::Instance().ShowBanner();
  ApplovinMasterScript::Instance().HideMrec();
}

// The saved selection is left alone, so the reloaded scene plays the same level; Next reloads the
// same scene but changes the selection first.
void GameController::Restart() {
  if (Hud()) Hud()->LoadingUI(SceneManager::activeSceneName());
}

void GameController::Home() {
  if (Hud()) Hud()->LoadingUI(kMainMenu);
}

void GameController::Next() {
  // Without a DataManager the keys are built for mode 0.
  const int mode = DataManager::instance ? DataManager::instance->ModeNumber : 0;
  const std::string selection = ProgressKeys::LevelSelection(mode);
  index = Prefs::GetInt(selection, 0) + 1;
  // After the last level the selection wraps: a saved 4 gives 5, which becomes 0.
  if (index >= kLevelsPerMode) index = 0;
  Prefs::SetInt(selection, index);
  const std::string unlock = ProgressKeys::Levels(mode, index);
  // Written only when the level is still locked, so a value already stored there is kept.
  if (Prefs::GetInt(unlock, 0) == 0) Prefs::SetInt(unlock, 1);
  if (Hud()) Hud()->LoadingUI(SceneManager::activeSceneName());
}

// Without a connection this shows the connectivity panel and stops, leaving the reward event
// untouched.
void GameController::Retrive() {
  if (!InternetConnectivity()) {
    if (Hud() && Hud()->connectivitypanel) Hud()->connectivitypanel->SetActive(true);
    return;
  }
  // Emptied before the handler is added, so asking several times does not leave several handlers
  // to run for one reward.
  ApplovinMasterScript::rewardEvent.Clear();
  if (GameObject* overlay = ApplovinMasterScript::Instance().rewardedadcanvas.get())
    overlay->SetActive(true);
  ApplovinMasterScript::rewardEvent.Add(this, &GameController::RetriveResult);
}

bool GameController::InternetConnectivity() {
  return Application::internetReachability() != NetworkReachability::NotReachable;
}

void GameController::RetriveResult() {
  // Full health: the reward restores the player, it does not make them
  // survive thousands of hits.
  Variables::PlayerDamage = 1.0f;
  // Set outright and not flipped, so the fight and clock run again whatever the flags held at the
  // defeat.
  Variables::GameStart = true;
  Variables::TimerStart = true;
  if (UiManager* hud = Hud()) {
    hud->FinalDamage(false);
    hud->GamePlayUI(true);
    hud->RetrivePanelUI();
    // Nothing else redraws the bar before the next hit: it would read empty.
    hud->HealthBar(Variables::PlayerDamage);
  }
}

// Refusing the continue hands over to the player's own level-failed path.
void GameController::DontWannaRetrive() {
  if (FpsControllerVarnok* player = _FpsController.get()) player->LevelFailedd();
}

// A SoundFx of 0 means effects are on. Without a SoundManager or an audio source the clip is not
// played.
void GameController::AudioSource_(AudioClip* clip) {
  const SoundManager* sound = SoundManager::instance.get();
  AudioSource* source = _audiosource.get();
  if (sound && sound->SoundFx == 0 && source) source->PlayOneShot(clip);
}

// Moves the player to the pose of t; if either is missing, nothing moves.
void GameController::PositionAndROtation(Transform* t) {
  FpsControllerVarnok* player = _FpsController.get();
  if (!player || !t) return;
  player->transform().SetPositionAndRotation(t->position(), t->rotation());
}

REFLECT_TYPE(GameController) {
  using G = GameController;
  type.Field("_FpsController", &G::_FpsController)
      .Field("_audiosource", &G::_audiosource)
      .Field("index", &G::index)
      .Operation("AutoFireAction", &G::AutoFireAction)
      .Operation("OkDes", &G::OkDes)
      .Operation("PauseGame", &G::PauseGame)
      .Operation("Resume", &G::Resume)
      .Operation("Restart", &G::Restart)
      .Operation("Home", &G::Home)
      .Operation("Next", &G::Next)
      .Operation("Retrive", &G::Retrive)
      .Operation("InternetConnectivity", &G::InternetConnectivity)
      .Operation("RetriveResult", &G::RetriveResult)
      .Operation("DontWannaRetrive", &G::DontWannaRetrive)
      .Operation("AudioSource_", &G::AudioSource_)
      .Operation("PositionAndROtation", &G::PositionAndROtation);
}
