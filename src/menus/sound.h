#pragma once
// The sounds of a skin purchase.
#include "platform/audio.h"
#include "platform/reflect.h"

struct sound {
  Handle<AudioSource> _audiosource;
  AudioClip* alert = nullptr;
  AudioClip* congrets = nullptr;
  AudioClip* noenoughcash_gold = nullptr;

  // A one-shot on the source; nothing without one.
  void Play(AudioClip* clip) const;
};
REFLECTED_RECORD(sound);
