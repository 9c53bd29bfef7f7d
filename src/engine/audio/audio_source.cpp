#include "engine/audio/audio_system.h"
#include "platform/audio.h"
#include "platform/reflect.h"

using engine::AudioSystem;
using engine::VoiceId;

AudioClip::AudioClip(const engine::ClipData& data) : data_(&data) {}
const std::string& AudioClip::name() const { return data_->name; }
float AudioClip::length() const { return static_cast<float>(data_->seconds()); }

AudioSource::~AudioSource() { AudioSystem::Get().Unregister(*this); }

engine::AudioVoices& AudioSource::voices() {
  if (!voices_) {
    voices_ = std::make_unique<engine::AudioVoices>();
    AudioSystem::Get().Register(*this);
  }
  return *voices_;
}

void AudioSource::Play() {
  if (!clip) return;
  AudioSystem& system = AudioSystem::Get();
  engine::AudioVoices& v = voices();
  if (v.main == VoiceId::None) v.main = system.backend().CreateVoice();
  system.backend().setBuffer(v.main, system.BufferOf(*clip));
  system.backend().setLoop(v.main, loop);
  system.Apply(*this, v.main, 1.0f);
  system.backend().Play(v.main);
  v.paused = false;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot) return;
  AudioSystem& system = AudioSystem::Get();
  const VoiceId voice = system.backend().CreateVoice();
  if (voice == VoiceId::None) return;
  system.backend().setBuffer(voice, system.BufferOf(*oneShot));
  system.Apply(*this, voice, volumeScale);
  system.backend().Play(voice);
  voices().one_shots.push_back({voice, volumeScale});
}

void AudioSource::Stop() {
  if (!voices_) return;
  AudioSystem& system = AudioSystem::Get();
  system.backend().Stop(voices_->main);
  for (const auto& shot : voices_->one_shots) system.backend().DestroyVoice(shot.voice);
  voices_->one_shots.clear();
  voices_->paused = false;
}

void AudioSource::Pause() {
  if (!voices_) return;
  AudioSystem& system = AudioSystem::Get();
  system.backend().Pause(voices_->main);
  for (const auto& shot : voices_->one_shots) system.backend().Pause(shot.voice);
  voices_->paused = true;
}

void AudioSource::UnPause() {
  if (!voices_ || !voices_->paused) return;
  AudioSystem& system = AudioSystem::Get();
  system.backend().Resume(voices_->main);
  for (const auto& shot : voices_->one_shots) system.backend().Resume(shot.voice);
  voices_->paused = false;
}

bool AudioSource::isPlaying() const {
  if (!voices_) return false;
  engine::AudioBackend& backend = AudioSystem::Get().backend();
  if (backend.isPlaying(voices_->main)) return true;
  for (const auto& shot : voices_->one_shots) {
    if (backend.isPlaying(shot.voice)) return true;
  }
  return false;
}

void AudioSource::OnEnabled() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void AudioListener::OnEnabled() { AudioSystem::Get().ListenerEnabled(*this); }
void AudioListener::OnDisabled() { AudioSystem::Get().ListenerDisabled(*this); }

REFLECT_ENUM(AudioRolloffMode) {
  type.Value("Logarithmic", AudioRolloffMode::Logarithmic).Value("Linear", AudioRolloffMode::Linear);
}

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
