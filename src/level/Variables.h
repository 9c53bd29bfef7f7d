#pragma once
// The level counters: class-wide values every gameplay part reads or bumps,
// reset when the gameplay scene's Variables component starts.
#include "platform/component.h"

class Variables : public Component {
 public:
  static inline bool AutoFire = false;
  static inline bool TimerStart = false;
  static inline float timer = 0.0f;
  static inline int CurrentLevelScore = 0;
  static inline int Kills = 0;
  // The player's remaining health as a fraction: 1 full, 0 or less dead.
  static inline float PlayerDamage = 1.0f;
  // The fight is active (AI enemies update and shoot only while set).
  static inline bool GameStart = true;
  static inline int HeadShots = 0;
  static inline int coins = 200;
  static inline int Cash = 500;
  static inline int LevelComplete = 0;

 protected:
  void OnStart() override;
};
