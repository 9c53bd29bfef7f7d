/*
 * Adds each frame's duration to the shared level clock while TimerStart is set, and passes the new
 * total to the HUD.
 */
#include "level/GamePlay.h"

#include "level/UiManager.h"
#include "level/Variables.h"
#include "platform/reflect.h"
#include "platform/time.h"

void GamePlay::OnFrame() { Timer(); }

void GamePlay::Timer() {
  if (!Variables::TimerStart) return;
  Variables::timer += Time::deltaTime();
  if (UiManager* hud = UiManager::instance.get()) hud->TimertxtUI(Variables::timer);
}

REFLECT_TYPE(GamePlay) { type.Operation("Timer", &GamePlay::Timer); }
