/*
 * Keeps the two sound switches in memory, writes changes through to Prefs, and plays or stops the
 * menu music according to the music switch and the active scene. The first instance reads the
 * stored switches when created and applies the music one on start. The setters only record a
 * value, so GameMusic has to run afterwards for a changed music switch to take effect.
 */
#include "app/SoundManager.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/scenes.h"
#include "platform/shared_names.h"
#include "platform/store.h"

namespace {
const SceneName<SoundManager> kGamePlay("GamePlay");
const SceneName<SoundManager> kSplash("Splash");
}  // namespace

void SoundManager::OnCreated() {
  // A later manager removes its whole object and returns before reading anything, so the
  // registered one keeps its state.
  if (instance) {
    DestroyNow(gameObject());
    return;
  }
  instance = this;
  GameObject::KeepAlive(gameObject());
  SoundFx = Prefs::GetInt("SoundFx", 0);
  MusicFx = Prefs::GetInt("MusicFx", 0);
  MenuSounds = GetComponent<AudioSource>();
}

void SoundManager::OnStart() { GameMusic(); }

void SoundManager::GameMusic() {
  AudioSource* music = MenuSounds.get();
  const std::string scene = SceneManager::activeSceneName();
  if (MusicFx != 0) {
    if (music && music->isPlaying()) music->Stop();
    return;
  }
  if (scene != kGamePlay && scene != kSplash) {
    Log::Info(scene);
    if (music && !music->isPlaying()) music->Play();
    return;
  }
  // Splash matches neither branch: with the switch on, music there is left as it was, playing or
  // silent.
  if (scene == kGamePlay && music && music->isPlaying()) music->Stop();
}

void SoundManager::IsLoading(bool b) {
  AudioSource* music = MenuSounds.get();
  // Passing false does nothing; it does not resume the music.
  if (b && music && music->isPlaying()) music->Pause();
}

void SoundManager::SetSoundFx(int i) {
  SoundFx = i;
  Prefs::SetInt("SoundFx", i);
}

void SoundManager::SetMusicFx(int i) {
  MusicFx = i;
  Prefs::SetInt("MusicFx", i);
}

REFLECT_TYPE(SoundManager) {
  type.StaticField("instance", &SoundManager::instance)
      .Field("MenuSounds", &SoundManager::MenuSounds)
      .Field("SoundFx", &SoundManager::SoundFx)
      .Field("MusicFx", &SoundManager::MusicFx)
      .Operation("GameMusic", &SoundManager::GameMusic)
      .Operation("IsLoading", &SoundManager::IsLoading)
      .Operation("SetSoundFx", &SoundManager::SetSoundFx)
      .Operation("SetMusicFx", &SoundManager::SetMusicFx)
      .Operation("GetSoundFx", &SoundManager::GetSoundFx)
      .Operation("GetMusicFx", &SoundManager::GetMusicFx);
}
