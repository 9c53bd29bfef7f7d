/*
 * Simulates voices by counting frames. A clip is reduced to its length and rate, and a voice holds
 * a buffer id, a state and a position that moves forward in Advance. A voice that is playing or
 * paused has a known, non-empty buffer: Play checks for one, and setBuffer stops the voice when
 * the buffer changes. Advance and playbackPosition rely on this when they use FindBuffer's result
 * without a null check.
 */
#include "engine/audio/null_audio_backend.h"

#include <cmath>

namespace engine {

BufferId NullAudioBackend::CreateBuffer(const ClipData& clip) {
  if (!IsPlayableClip(clip)) return BufferId::None;
  buffers_.push_back({clip.frames(), clip.sample_rate});
  // The id is the one-based place in buffers_. Buffers are not removed, so an id stays valid as
  // long as the back-end.
  return static_cast<BufferId>(buffers_.size());
}

VoiceId NullAudioBackend::CreateVoice() {
  // Ids count up and are not handed back by DestroyVoice, so an old id does not reach a newer
  // voice.
  const std::uint32_t id = next_voice_++;
  voices_.emplace(id, Voice{});
  return static_cast<VoiceId>(id);
}

void NullAudioBackend::DestroyVoice(VoiceId voice) { voices_.erase(static_cast<std::uint32_t>(voice)); }

void NullAudioBackend::setBuffer(VoiceId voice, BufferId buffer) {
  Voice* v = Find(voice);
  // Setting the same buffer again leaves a playing voice undisturbed.
  if (v == nullptr || v->buffer == buffer) return;
  // An unknown id detaches the old buffer instead of keeping it.
  v->buffer = FindBuffer(buffer) != nullptr ? buffer : BufferId::None;
  v->state = State::Stopped;
  v->frame = 0.0;
}

void NullAudioBackend::Play(VoiceId voice) {
  Voice* v = Find(voice);
  if (v == nullptr) return;
  const Buffer* b = FindBuffer(v->buffer);
  v->frame = 0.0;
  // An empty clip stays stopped; if it played with looping on, Advance would take a remainder by
  // zero.
  v->state = b != nullptr && b->frames > 0 ? State::Playing : State::Stopped;
}

void NullAudioBackend::Pause(VoiceId voice) {
  Voice* v = Find(voice);
  if (v != nullptr && v->state == State::Playing) v->state = State::Paused;
}

void NullAudioBackend::Resume(VoiceId voice) {
  Voice* v = Find(voice);
  if (v != nullptr && v->state == State::Paused) v->state = State::Playing;
}

void NullAudioBackend::Stop(VoiceId voice) {
  Voice* v = Find(voice);
  if (v == nullptr) return;
  v->state = State::Stopped;
  v->frame = 0.0;
}

bool NullAudioBackend::isPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v != nullptr && v->state == State::Playing;
}

double NullAudioBackend::playbackPosition(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (v == nullptr || v->state == State::Stopped) return 0.0;
  return v->frame / FindBuffer(v->buffer)->sample_rate;
}

void NullAudioBackend::setLoop(VoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

void NullAudioBackend::Advance(double seconds) {
  const long long frames = clock_.Step(seconds);
  // A step too short for a whole frame is not lost: the clock carries it.
  if (frames == 0) return;
  for (auto& [id, v] : voices_) {
    if (v.state != State::Playing) continue;
    const Buffer& b = *FindBuffer(v.buffer);
    // Converts output frames to the buffer's own rate: 441 frames at 44100 Hz move a 22050 Hz clip
    // by 220.5, which is why the position is a double.
    v.frame += static_cast<double>(frames) * b.sample_rate / clock_.rate();
    if (v.frame < static_cast<double>(b.frames)) continue;
    if (v.loop) {
      // The remainder keeps the overshoot and copes with a step longer than the clip: position
      // 2500 in a 1000-frame loop becomes 500.
      v.frame = std::fmod(v.frame, static_cast<double>(b.frames));
    } else {
      v.state = State::Stopped;
      v.frame = 0.0;
    }
  }
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
  auto it = voices_.find(static_cast<std::uint32_t>(voice));
  return it == voices_.end() ? nullptr : &it->second;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
  auto it = voices_.find(static_cast<std::uint32_t>(voice));
  return it == voices_.end() ? nullptr : &it->second;
}

const NullAudioBackend::Buffer* NullAudioBackend::FindBuffer(BufferId buffer) const {
  const auto index = static_cast<std::size_t>(buffer);
  return index >= 1 && index <= buffers_.size() ? &buffers_[index - 1] : nullptr;
}

}  // namespace engine
