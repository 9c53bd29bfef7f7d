/*
 * Checks a clip's shape before a back-end stores it and logs the first rule it breaks.
 */
#include "engine/audio/clip_data.h"

#include "platform/log.h"

namespace engine {
namespace {

const char* Problem(const ClipData& clip) {
  if (clip.channels != 1 && clip.channels != 2) return "only mono and stereo clips are played";
  if (clip.sample_rate <= 0) return "the sample rate is not positive";
  // The channel check above has already ruled out zero, so the remainder is defined. A clip with
  // no samples passes.
  if (clip.samples.size() % clip.channels != 0) return "the samples do not fill whole frames";
  return nullptr;
}

}  // namespace

bool IsPlayableClip(const ClipData& clip) {
  const char* problem = Problem(clip);
  if (problem != nullptr) Log::Error("Audio: clip \"" + clip.name + "\" not stored: " + problem);
  return problem == nullptr;
}

}  // namespace engine
