/*
 * Plays skin purchase sounds through one shared source and registers the record's fields for
 * reflection.
 */
#include "menus/sound.h"

void sound::Play(AudioClip* clip) const {
  if (AudioSource* source = _audiosource.get()) source->PlayOneShot(clip);
}

REFLECT_TYPE(sound) {
  type.Field("_audiosource", &sound::_audiosource)
      .Field("alert", &sound::alert)
      .Field("congrets", &sound::congrets)
      .Field("noenoughcash_gold", &sound::noenoughcash_gold);
}
