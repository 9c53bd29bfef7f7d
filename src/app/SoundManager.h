#pragma once
// Keeper of the two sound switches (0 on, 1 off) and player of the menu music.
#include "platform/audio.h"
#include "platform/component.h"

class SoundManager : public Component {
 public:
  static inline Handle<SoundManager> instance;

  Handle<AudioSource> MenuSounds;
  int SoundFx = 0;
  int MusicFx = 0;

  // Applies the music switch to the active scene.
  void GameMusic();
  // Pauses the menu music before a scene load from a menu.
  void IsLoading(bool b);
  void SetSoundFx(int i);
  void SetMusicFx(int i);
  int GetSoundFx() const { return SoundFx; }
  int GetMusicFx() const { return MusicFx; }

 protected:
  void OnCreated() override;
  void OnStart() override;
};
