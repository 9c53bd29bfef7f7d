#pragma once
// The handlers behind the gameplay buttons: auto-fire, the briefing's OK,
// pause and resume, restart, home, next level, the continue and its refusal.
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/transform.h"

class FpsControllerVarnok;

class GameController : public Component {
 public:
  Handle<FpsControllerVarnok> _FpsController;
  Handle<AudioSource> _audiosource;
  int index = 0;

  void AutoFireAction();
  void OkDes();
  void PauseGame();
  void Resume();
  void Restart();
  void Home();
  void Next();
  void Retrive();
  bool InternetConnectivity();
  void RetriveResult();
  void DontWannaRetrive();
  void AudioSource_(AudioClip* clip);
  void PositionAndROtation(Transform* t);

 protected:
  void OnStart() override;
};
