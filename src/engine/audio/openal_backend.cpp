/*
 * Maps the engine's voices and buffers onto OpenAL sources and buffers. The object takes over an
 * open device and its context, which must be current by then because the al calls act on the
 * current context. Voice calls look the id up with Find and do nothing for an unknown one. Whether
 * a voice plays, and where, is asked of OpenAL, while the buffer id, position and spatial flag are
 * remembered here. With a renderer, sound moves on only through Advance; on an output device
 * OpenAL keeps its own time and Advance does nothing.
 */
#include "engine/audio/openal_backend.h"

#include <AL/alext.h>

#include <algorithm>

#include "platform/log.h"

namespace engine {
namespace {

constexpr float kDefaultMinDistance = 1.0f;
constexpr float kDefaultMaxDistance = 500.0f;

// OpenAL is right-handed with -Z forward; the engine is left-handed with +Z
// forward. Mirroring Z maps one onto the other.
void ToOpenAl(AudioVec3 v, ALfloat* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

}  // namespace

OpenAlBackend::OpenAlBackend(std::string name, ALCdevice* device, ALCcontext* context,
                             std::unique_ptr<LoopbackRenderer> renderer)
    : name_(std::move(name)), device_(device), context_(context), renderer_(std::move(renderer)) {
  // The model for the whole context, which stays in force when the extension is absent.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  per_voice_roll_off_ = alIsExtensionPresent("AL_EXT_SOURCE_DISTANCE_MODEL");
  if (per_voice_roll_off_) {
    // Without this switch OpenAL would ignore the model set on each source.
    alEnable(AL_SOURCE_DISTANCE_MODEL);
  } else {
    Log::Info(
        "Audio: OpenAL lacks AL_EXT_SOURCE_DISTANCE_MODEL; every voice rolls off "
        "logarithmically");
  }
}

OpenAlBackend::~OpenAlBackend() {
  // The order matters: OpenAL will not delete a buffer that a source still uses, the context must
  // stop being current before it is destroyed, and the device can close only once its context is
  // gone.
  for (const auto& [id, voice] : voices_) alDeleteSources(1, &voice.source);
  for (const Buffer& buffer : buffers_) alDeleteBuffers(1, &buffer.name);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

BufferId OpenAlBackend::CreateBuffer(const ClipData& clip) {
  if (!IsPlayableClip(clip)) return BufferId::None;
  // Clears any older error, so that the check below speaks only for this upload.
  alGetError();
  ALuint name = 0;
  alGenBuffers(1, &name);
  alBufferData(
      name, clip.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip.samples.data(),
      static_cast<ALsizei>(clip.samples.size() * sizeof(clip.samples[0])), clip.sample_rate);
  if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
    Log::Error("Audio: OpenAL could not store clip \"" + clip.name + "\": " + alGetString(error));
    // If no buffer was generated, the name is still 0, which OpenAL accepts and ignores here.
    alDeleteBuffers(1, &name);
    return BufferId::None;
  }
  buffers_.push_back({name, clip.sample_rate});
  // The id is the one-based index into buffers_, which does not shrink, so setBuffer and
  // playbackPosition can subtract one to find the entry.
  return static_cast<BufferId>(buffers_.size());
}

VoiceId OpenAlBackend::CreateVoice() {
  alGetError();
  Voice voice;
  alGenSources(1, &voice.source);
  if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
    Log::Error(std::string("Audio: OpenAL has no voice left: ") + alGetString(error));
    // The voice has not entered the map yet, so there is nothing to undo.
    return VoiceId::None;
  }
  // Under the clamped inverse model a voice has full gain up to the minimum distance, half at
  // twice that distance, and stops fading at the maximum.
  alSourcef(voice.source, AL_REFERENCE_DISTANCE, kDefaultMinDistance);
  alSourcef(voice.source, AL_MAX_DISTANCE, kDefaultMaxDistance);
  alSourcef(voice.source, AL_ROLLOFF_FACTOR, 1.0f);
  // With per-source models enabled, the source's own setting counts and not the context's.
  if (per_voice_roll_off_) alSourcei(voice.source, AL_DISTANCE_MODEL, AL_INVERSE_DISTANCE_CLAMPED);
  // A new voice starts as 2D, and the source must be told so, because OpenAL places sources in the
  // world by default.
  ApplyPlacement(voice);
  const std::uint32_t id = next_voice_++;
  voices_.emplace(id, voice);
  return static_cast<VoiceId>(id);
}

void OpenAlBackend::DestroyVoice(VoiceId voice) {
  auto it = voices_.find(static_cast<std::uint32_t>(voice));
  if (it == voices_.end()) return;
  alDeleteSources(1, &it->second.source);
  voices_.erase(it);
}

void OpenAlBackend::setBuffer(VoiceId voice, BufferId buffer) {
  Voice* v = Find(voice);
  // Setting the buffer a voice already has must not rewind it.
  if (v == nullptr || v->buffer == buffer) return;
  const auto index = static_cast<std::size_t>(buffer);
  const bool known = index >= 1 && index <= buffers_.size();
  v->buffer = known ? buffer : BufferId::None;
  // OpenAL refuses to swap the buffer of a voice that is not stopped.
  alSourceRewind(v->source);
  // Buffer 0 detaches whatever the source held, so an unknown id leaves the voice silent.
  alSourcei(v->source, AL_BUFFER, known ? static_cast<ALint>(buffers_[index - 1].name) : 0);
}

void OpenAlBackend::Play(VoiceId voice) {
  if (Voice* v = Find(voice)) {
    // Playing a paused source would resume it; rewinding first always starts over.
    alSourceRewind(v->source);
    alSourcePlay(v->source);
  }
}

void OpenAlBackend::Pause(VoiceId voice) {
  Voice* v = Find(voice);
  if (v != nullptr && State(*v) == AL_PLAYING) alSourcePause(v->source);
}

void OpenAlBackend::Resume(VoiceId voice) {
  Voice* v = Find(voice);
  // The paused check matters: alSourcePlay on a stopped source would start it from the beginning.
  if (v != nullptr && State(*v) == AL_PAUSED) alSourcePlay(v->source);
}

void OpenAlBackend::Stop(VoiceId voice) {
  // Rewinding puts the source in AL_INITIAL, which isPlaying and playbackPosition treat as not
  // playing.
  if (Voice* v = Find(voice)) alSourceRewind(v->source);
}

bool OpenAlBackend::isPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v != nullptr && State(*v) == AL_PLAYING;
}

double OpenAlBackend::playbackPosition(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (v == nullptr || v->buffer == BufferId::None) return 0.0;
  const ALint state = State(*v);
  // A voice that has ended or was rewound reports 0, as in the null back-end.
  if (state != AL_PLAYING && state != AL_PAUSED) return 0.0;
  ALint frame = 0;
  alGetSourcei(v->source, AL_SAMPLE_OFFSET, &frame);
  // The offset counts frames at the clip's own rate, so 11025 in a 22050 Hz clip is 0.5 s. The
  // index is valid because setBuffer stores only known ids or None, and None has returned above.
  return static_cast<double>(frame) / buffers_[static_cast<std::size_t>(v->buffer) - 1].sample_rate;
}

void OpenAlBackend::setLoop(VoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::setGain(VoiceId voice, float gain) {
  // OpenAL rejects a negative gain and would keep the old one, so it is raised to silence instead.
  if (Voice* v = Find(voice)) alSourcef(v->source, AL_GAIN, std::max(gain, 0.0f));
}

void OpenAlBackend::setSpatial(VoiceId voice, bool spatial) {
  Voice* v = Find(voice);
  if (v == nullptr || v->spatial == spatial) return;
  v->spatial = spatial;
  ApplyPlacement(*v);
}

void OpenAlBackend::setPosition(VoiceId voice, AudioVec3 position) {
  Voice* v = Find(voice);
  if (v == nullptr) return;
  v->position = position;
  // A 2D voice only remembers the position; setSpatial applies it when the voice becomes spatial.
  if (v->spatial) ApplyPlacement(*v);
}

void OpenAlBackend::setMinDistance(VoiceId voice, float distance) {
  // Negative distances are an error to OpenAL, so they become 0 here and in setMaxDistance.
  if (Voice* v = Find(voice)) alSourcef(v->source, AL_REFERENCE_DISTANCE, std::max(distance, 0.0f));
}

void OpenAlBackend::setMaxDistance(VoiceId voice, float distance) {
  if (Voice* v = Find(voice)) alSourcef(v->source, AL_MAX_DISTANCE, std::max(distance, 0.0f));
}

void OpenAlBackend::setRollOff(VoiceId voice, RollOff roll_off) {
  Voice* v = Find(voice);
  // Without the extension the request is dropped and the voice keeps the context's inverse model.
  if (v == nullptr || !per_voice_roll_off_) return;
  alSourcei(v->source, AL_DISTANCE_MODEL,
            roll_off == RollOff::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
}

void OpenAlBackend::setListener(AudioVec3 position, AudioVec3 forward, AudioVec3 up) {
  ALfloat at[3];
  ToOpenAl(position, at);
  alListenerfv(AL_POSITION, at);
  // OpenAL takes both directions in one array, forward first and then up, each mirrored like the
  // position.
  ALfloat orientation[6];
  ToOpenAl(forward, orientation);
  ToOpenAl(up, orientation + 3);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlBackend::Advance(double seconds) {
  if (renderer_) renderer_->Render(seconds);
}

void OpenAlBackend::setOutputTap(LoopbackRenderer::Tap tap) {
  // On an output device there is no renderer, and the tap is dropped without a message.
  if (renderer_) renderer_->setTap(std::move(tap));
}

OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId voice) {
  auto it = voices_.find(static_cast<std::uint32_t>(voice));
  return it == voices_.end() ? nullptr : &it->second;
}

const OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId voice) const {
  auto it = voices_.find(static_cast<std::uint32_t>(voice));
  return it == voices_.end() ? nullptr : &it->second;
}

ALint OpenAlBackend::State(const Voice& voice) const {
  ALint state = AL_INITIAL;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  return state;
}

// A 2D voice sits on the listener, so neither distance nor direction applies.
void OpenAlBackend::ApplyPlacement(const Voice& voice) {
  ALfloat at[3] = {0, 0, 0};
  if (voice.spatial) ToOpenAl(voice.position, at);
  // A relative position is an offset from the listener, so zero stays on the listener wherever it
  // moves.
  alSourcei(voice.source, AL_SOURCE_RELATIVE, voice.spatial ? AL_FALSE : AL_TRUE);
  alSourcefv(voice.source, AL_POSITION, at);
}

}  // namespace engine
