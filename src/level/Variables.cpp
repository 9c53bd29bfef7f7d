/*
 * Puts the shared level counters back to their starting values. They are static and so outlive any
 * one component, which is why a new level needs this reset.
 */
#include "level/Variables.h"

#include "platform/reflect.h"

void Variables::OnStart() {
  AutoFire = false;
  TimerStart = false;
  timer = 0.0f;
  CurrentLevelScore = 0;
  Kills = 0;
  PlayerDamage = 1.0f;
  GameStart = true;
  HeadShots = 0;
  // The result panels pay these two out as rewards: left unchanged, a finished level adds 200 gold
  // and 500 cash.
  coins = 200;
  Cash = 500;
  LevelComplete = 0;
}

REFLECT_TYPE(Variables) {
  type.StaticField("AutoFire", &Variables::AutoFire)
      .StaticField("TimerStart", &Variables::TimerStart)
      .StaticField("timer", &Variables::timer)
      .StaticField("CurrentLevelScore", &Variables::CurrentLevelScore)
      .StaticField("Kills", &Variables::Kills)
      .StaticField("PlayerDamage", &Variables::PlayerDamage)
      .StaticField("GameStart", &Variables::GameStart)
      .StaticField("HeadShots", &Variables::HeadShots)
      .StaticField("coins", &Variables::coins)
      .StaticField("Cash", &Variables::Cash)
      .StaticField("LevelComplete", &Variables::LevelComplete);
}
