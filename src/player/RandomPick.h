#pragma once
// Picks shared by the projectiles and their effects: one entry of an authored
// list, each with the same chance.
#include <vector>

#include "platform/audio.h"
#include "platform/random.h"

// A random entry, or an empty value for an empty list.
template <class T>
T RandomEntry(const std::vector<T>& list) {
  return list.empty() ? T{} : list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

// Plays a randomly chosen clip on the source; nothing without a source or a clip.
inline void PlayRandomClip(AudioSource* source, const std::vector<AudioClip*>& clips) {
  AudioClip* clip = RandomEntry(clips);
  if (!source || !clip) return;
  source->clip = clip;
  source->Play();
}
