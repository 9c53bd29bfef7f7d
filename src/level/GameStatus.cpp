/*
 * Plays out the end of a level as timed sequences. LevelComplete stops the fight and the clock at
 * once, then WonSequence leads through the victory scene to the won panel; GameFaield leads to the
 * continue panel. The HUD and the player are looked up again after each wait, because either may
 * have gone in the meantime.
 */
#include "level/GameStatus.h"

#include "level/UiManager.h"
#include "level/Variables.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/shared_names.h"
#include "player/FpsControllerVarnok.h"

namespace {
const AnimatorState<GameStatus> kVictoryIdle("Victory Idle");

UiManager* Hud() { return UiManager::instance.get(); }
}  // namespace

void GameStatus::OnCreated() {
  // The first one created stays registered; a later one does not replace it.
  if (!instance) instance = this;
}

void GameStatus::LevelComplete() {
  Variables::GameStart = false;
  Variables::TimerStart = false;
  if (FpsControllerVarnok* player = _FpsController.get()) {
    // A kinematic body is no longer moved by forces, so the player stays put during the victory.
    if (Rigidbody* body = player->_rigidbody.get(); body && !body->isKinematic())
      body->setIsKinematic(true);
  }
  StartSequence(WonSequence());
}

// Counted from the win, the scene change comes at 1 second, the swap to the victory view at 2, the
// victory text and pose at 4 and the won panel at 9.
Sequence GameStatus::WonSequence() {
  co_await Wait(1.0f);
  if (Hud()) Hud()->SceneChange_UI(true);
  co_await Wait(1.0f);
  if (Hud()) {
    Hud()->GamePlayUI(false);
    Hud()->FinalDamage(false);
  }
  if (FpsControllerVarnok* player = _FpsController.get()) {
    if (player->Camera) player->Camera->SetActive(true);
    if (player->arms) player->arms->gameObject().SetActive(false);
    if (player->ChildObj) player->ChildObj->SetActive(true);
  }
  co_await Wait(2.0f);
  if (Hud()) Hud()->Victory_txt_UI(true);
  if (FpsControllerVarnok* player = _FpsController.get(); player && player->ChildObj) {
    if (Animator* body = player->ChildObj->GetComponent<Animator>()) body->Play(kVictoryIdle);
  }
  co_await Wait(5.0f);
  if (Hud()) Hud()->WonPanelUI();
}

void GameStatus::GameFaield() { StartSequence(LostSequence()); }

Sequence GameStatus::LostSequence() {
  co_await Wait(1.0f);
  if (Hud()) Hud()->RetrivePanelUI();
}

void GameStatus::HighInterstitial() {}

REFLECT_TYPE(GameStatus) {
  type.StaticField("instance", &GameStatus::instance)
      .Field("_FpsController", &GameStatus::_FpsController)
      .Operation("LevelComplete", &GameStatus::LevelComplete)
      .Operation("GameFaield", &GameStatus::GameFaield)
      .Operation("HighInterstitial", &GameStatus::HighInterstitial);
}
