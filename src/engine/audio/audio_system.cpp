/*
 * Owns the clips and the back-end, and brings the back-end up to date with the game's sources and
 * listeners. Sources register themselves with their first sound and are then visited by each
 * Update, which sets the listener, refreshes or reclaims voices, and advances the sound last.
 * Buffers are made on demand by BufferOf and shared by the voices that play the same clip data.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/null_audio_backend.h"
#include "engine/base/services.h"
#include "engine/core/content/library.h"
#include "platform/transform.h"

namespace engine {

namespace {
std::unique_ptr<AudioSystem>& Installed() { return Services::Current().Get<std::unique_ptr<AudioSystem>>(); }

AudioVec3 ToAudio(const Vector3& v) { return AudioVec3{v.x, v.y, v.z}; }

// Registered during static initialisation, but the lookup calls Get only when a clip is asked for,
// so it uses the system installed at that time.
[[maybe_unused]] const bool kClipAssets = [] {
  RegisterAssetKind("AudioClip", AssetKind{
      [](std::string_view name) -> const void* { return AudioSystem::Get().FindClip(name); },
      [](const void* clip) { return static_cast<const AudioClip*>(clip)->name(); }});
  return true;
}();
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, ClipLibrary clips)
    : backend_(std::move(backend)), library_(std::move(clips)) {
  // Each AudioClip keeps a pointer to its data in library_, so the loop reads the member and not
  // the moved-from parameter, and library_ must not change afterwards.
  for (const auto& [name, data] : library_.clips())
    clips_.emplace(name, std::make_unique<AudioClip>(data));
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Get() {
  // The silent system stays installed once made, until Install replaces it.
  if (!Installed()) Installed() = std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>(), ClipLibrary{});
  return *Installed();
}

void AudioSystem::Install(std::unique_ptr<AudioSystem> system) { Installed() = std::move(system); }

AudioClip* AudioSystem::FindClip(std::string_view name) {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.get();
}

BufferId AudioSystem::BufferOf(const AudioClip& clip) {
  // The None placed here stays if the back-end cannot store the clip, so a failed clip is not
  // tried again.
  auto [it, added] = buffers_.try_emplace(&clip.data(), BufferId::None);
  if (added) it->second = backend_->CreateBuffer(clip.data());
  return it->second;
}

void AudioSystem::Register(AudioSource& source) {
  // A source listed twice would be updated twice a frame.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
  std::erase(sources_, &source);
  if (source.engineState().registered) Release(source.engineState());
}

void AudioSystem::Release(AudioVoices& voices) {
  backend_->DestroyVoice(voices.main);
  for (const auto& shot : voices.one_shots) backend_->DestroyVoice(shot.voice);
  // Resetting also clears `registered`, so a later sound would register the source again.
  voices = AudioVoices{};
}

void AudioSystem::ListenerEnabled(AudioListener& listener) { listeners_.emplace_back(&listener); }

void AudioSystem::ListenerDisabled(AudioListener& listener) {
  std::erase_if(listeners_, [&](const Handle<AudioListener>& h) { return !h || h.get() == &listener; });
}

void AudioSystem::Apply(AudioSource& source, VoiceId voice, float volume_scale) {
  // Negative volumes become silence; there is no upper limit here.
  backend_->setGain(voice, std::max(0.0f, source.volume * volume_scale));
  // The blend acts as a switch: 0.5 is still 2D and 0.6 is fully spatial.
  const bool spatial = source.spatialBlend > 0.5f;
  backend_->setSpatial(voice, spatial);
  if (!spatial) return;
  backend_->setPosition(voice, ToAudio(source.transform().position()));
  // The back-end needs 0 < min <= max to attenuate at all.
  const float min_distance = std::max(source.minDistance, 0.01f);
  backend_->setMinDistance(voice, min_distance);
  // A minimum of 5 with a maximum of 2 is passed on as 5 and 5.
  backend_->setMaxDistance(voice, std::max(source.maxDistance, min_distance));
  backend_->setRollOff(voice, source.rolloffMode == AudioRolloffMode::Linear ? RollOff::Linear
                                                                             : RollOff::Logarithmic);
}

void AudioSystem::Update(double seconds) {
  // Searched from the back, so the listener enabled last wins, and an earlier one takes over when
  // it is gone.
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
    if (AudioListener* listener = it->get()) {
      const Transform& t = listener->transform();
      backend_->setListener(ToAudio(t.position()), ToAudio(t.forward()), ToAudio(t.up()));
      break;
    }
  }
  for (AudioSource* source : sources_) {
    AudioVoices& v = source->engineState();
    if (!v.registered) continue;
    if (v.main != VoiceId::None) {
      backend_->setLoop(v.main, source->loop);
      Apply(*source, v.main, 1.0f);
    }
    std::erase_if(v.one_shots, [&](const AudioVoices::OneShot& shot) {
      // Paused one-shots are kept although the back-end reports them as not playing.
      if (v.paused || backend_->isPlaying(shot.voice)) {
        Apply(*source, shot.voice, shot.volume_scale);
        return false;
      }
      backend_->DestroyVoice(shot.voice);
      return true;
    });
  }
  // Comes last so that rendered sound uses this frame's settings; a one-shot that ends in this
  // step is reclaimed by the next Update.
  backend_->Advance(seconds);
}

}  // namespace engine
