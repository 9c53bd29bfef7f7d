#pragma once
// The won and lost paths between the end of the fight and the result panels.
#include "platform/component.h"

class FpsControllerVarnok;

class GameStatus : public Component {
 public:
  static inline Handle<GameStatus> instance;

  Handle<FpsControllerVarnok> _FpsController;

  void LevelComplete();
  void GameFaield();
  void HighInterstitial();

 protected:
  void OnCreated() override;

 private:
  Sequence WonSequence();
  Sequence LostSequence();
};
