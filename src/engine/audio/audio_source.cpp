/*
 * Turns a source's play, pause and stop calls into operations on back-end voices. The clip uses
 * one main voice, created at the first Play and then reused, while each one-shot gets a voice of
 * its own. Both are kept in the source's AudioVoices, which AudioSystem::Update also reads to
 * refresh settings and reclaim finished one-shots.
 */
#include "engine/audio/audio_system.h"
#include "platform/audio.h"
#include "platform/reflect.h"

using engine::AudioSystem;
using engine::VoiceId;

AudioClip::AudioClip(const engine::ClipData& data) : data_(&data) {}
const std::string& AudioClip::name() const { return data_->name; }
float AudioClip::length() const { return static_cast<float>(data_->seconds()); }

namespace {
// A source joins the audio system with its first sound.
engine::AudioVoices& Voices(AudioSource& source) {
  engine::AudioVoices& voices = source.engineState();
  // Stop, Pause, UnPause and isPlaying test the same flag and return early for a source that has
  // made no sound yet.
  if (!voices.registered) {
    voices.registered = true;
    AudioSystem::Get().Register(source);
  }
  return voices;
}
}  // namespace

AudioSource::AudioSource() : engine_state_(std::make_unique<engine::AudioVoices>()) {}

// The audio system keeps a plain pointer to the source, so it has to be removed here. The voices
// go at the same time, while engine_state_ still exists.
AudioSource::~AudioSource() { AudioSystem::Get().Unregister(*this); }

void AudioSource::Play() {
  if (!clip) return;
  AudioSystem& system = AudioSystem::Get();
  engine::AudioVoices& v = Voices(*this);
  // If no voice was left, main stays None and the next Play tries again; the calls below are then
  // ignored by the back-end.
  if (v.main == VoiceId::None) v.main = system.backend().CreateVoice();
  system.backend().setBuffer(v.main, system.BufferOf(*clip));
  system.backend().setLoop(v.main, loop);
  // Settings go in before the sound starts, as a new voice has gain 1 and is 2D until told
  // otherwise.
  system.Apply(*this, v.main, 1.0f);
  system.backend().Play(v.main);
  v.paused = false;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot) return;
  AudioSystem& system = AudioSystem::Get();
  const VoiceId voice = system.backend().CreateVoice();
  // With no voice left the one-shot is dropped and nothing is recorded.
  if (voice == VoiceId::None) return;
  system.backend().setBuffer(voice, system.BufferOf(*oneShot));
  system.Apply(*this, voice, volumeScale);
  system.backend().Play(voice);
  // The scale is kept because Update recomputes the gain each frame: volume 0.5 with scale 0.6
  // gives 0.3, and follows later changes of volume.
  Voices(*this).one_shots.push_back({voice, volumeScale});
}

void AudioSource::Stop() {
  engine::AudioVoices& v = *engine_state_;
  if (!v.registered) return;
  AudioSystem& system = AudioSystem::Get();
  system.backend().Stop(v.main);
  // One-shot voices are given back, while the main voice is only stopped and serves the next Play.
  for (const auto& shot : v.one_shots) system.backend().DestroyVoice(shot.voice);
  v.one_shots.clear();
  v.paused = false;
}

void AudioSource::Pause() {
  engine::AudioVoices& v = *engine_state_;
  if (!v.registered) return;
  AudioSystem& system = AudioSystem::Get();
  system.backend().Pause(v.main);
  for (const auto& shot : v.one_shots) system.backend().Pause(shot.voice);
  // A paused voice reports that it is not playing, so without this flag Update would take paused
  // one-shots for finished ones and destroy them.
  v.paused = true;
}

void AudioSource::UnPause() {
  engine::AudioVoices& v = *engine_state_;
  if (!v.registered || !v.paused) return;
  AudioSystem& system = AudioSystem::Get();
  system.backend().Resume(v.main);
  for (const auto& shot : v.one_shots) system.backend().Resume(shot.voice);
  v.paused = false;
}

bool AudioSource::isPlaying() const {
  const engine::AudioVoices& v = *engine_state_;
  if (!v.registered) return false;
  engine::AudioBackend& backend = AudioSystem::Get().backend();
  // One-shots count too, so this can be true when the main clip is silent or was never started.
  if (backend.isPlaying(v.main)) return true;
  for (const auto& shot : v.one_shots) {
    if (backend.isPlaying(shot.voice)) return true;
  }
  return false;
}

void AudioSource::OnEnabled() {
  // Runs at each enabling, so a source switched off and on again starts its clip from the
  // beginning.
  if (playOnAwake) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void AudioListener::OnEnabled() { AudioSystem::Get().ListenerEnabled(*this); }
void AudioListener::OnDisabled() { AudioSystem::Get().ListenerDisabled(*this); }

REFLECT_ENUM(AudioRolloffMode) {
  type.Value("Logarithmic", AudioRolloffMode::Logarithmic).Value("Linear", AudioRolloffMode::Linear);
}

// The operations listed here take no arguments; PlayOneShot is not among them.
REFLECT_TYPE(AudioSource) {
  type.Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("volume", &AudioSource::volume)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("rolloffMode", &AudioSource::rolloffMode)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop)
      .Operation("Pause", &AudioSource::Pause)
      .Operation("UnPause", &AudioSource::UnPause);
}

REFLECT_TYPE(AudioListener) {}
