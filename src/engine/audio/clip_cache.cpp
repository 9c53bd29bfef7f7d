#include "engine/audio/clip_cache.h"

#include <cstring>
#include <string>

#include "engine/audio/synth.h"

namespace engine {

namespace {
// Bumped whenever the file's layout changes.
constexpr std::uint32_t kFileVersion = 1;
}  // namespace

CacheFormat ClipCacheFormat() { return {{'S', 'C', 'L', 'P'}, kFileVersion, ".clips", "Sounds"}; }

std::uint64_t ClipCacheKey(const nlohmann::json& document) {
  CacheHash hash;
  hash.Value(kFileVersion);
  hash.Value(kSynthVersion);
  hash.Value(kSynthRate);
  const std::string recipes = document.dump();
  hash.Bytes(recipes.data(), recipes.size());
  return hash.value();
}

std::vector<unsigned char> PackClips(const std::vector<ClipData>& clips) {
  std::vector<unsigned char> data;
  for (const ClipData& clip : clips) {
    const std::uint64_t count = clip.samples.size();
    const std::size_t at = data.size();
    data.resize(at + sizeof count + count * sizeof(std::int16_t));
    std::memcpy(data.data() + at, &count, sizeof count);
    std::memcpy(data.data() + at + sizeof count, clip.samples.data(), count * sizeof(std::int16_t));
  }
  return data;
}

std::optional<std::vector<ClipData>> UnpackClips(const std::vector<unsigned char>& data,
                                                 const std::vector<Recipe>& recipes) {
  std::vector<ClipData> clips(recipes.size());
  std::size_t at = 0;
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    std::uint64_t count = 0;
    if (data.size() - at < sizeof count) return std::nullopt;
    std::memcpy(&count, data.data() + at, sizeof count);
    at += sizeof count;
    if (count > (data.size() - at) / sizeof(std::int16_t)) return std::nullopt;
    clips[i].name = recipes[i].name;
    clips[i].sample_rate = kSynthRate;
    clips[i].samples.resize(static_cast<std::size_t>(count));
    std::memcpy(clips[i].samples.data(), data.data() + at, clips[i].samples.size() * sizeof(std::int16_t));
    at += clips[i].samples.size() * sizeof(std::int16_t);
  }
  if (at != data.size()) return std::nullopt;
  return clips;
}

}  // namespace engine
