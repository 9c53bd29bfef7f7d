/*
 * Gives synthesised clips a cache key and converts them to and from the bytes of a cache file. The
 * key covers everything that shapes the samples, so a changed recipe or synthesiser leads to
 * another key. The bytes hold only counts and samples; names come from the recipes, which
 * UnpackClips therefore needs in the order used for packing.
 */
#include "engine/audio/clip_cache.h"

#include <cstring>
#include <string>

#include "engine/audio/recipe_parser.h"
#include "engine/audio/synth.h"

namespace engine {

namespace {
// Bumped whenever the file's layout changes.
constexpr std::uint32_t kFileVersion = 1;
}  // namespace

CacheFormat ClipCacheFormat() { return {{'S', 'C', 'L', 'P'}, kFileVersion, ".clips", "Sounds"}; }

// Every wave, envelope and filter, synthesised into the key: a change to how
// recipes are read or synthesised gives other samples here, so no clip made
// before it is trusted even if the synthesiser's version was not bumped.
constexpr const char* kSynthProbe = R"({
  "probe": {"length": 0.02, "peak": -3, "layers": [
    {"wave": "sine", "freq": 440, "sweep_to": 660, "attack": 0.002, "decay": 0.01},
    {"wave": "square", "freq": 220, "gain": 0.3, "lowpass": 2000, "lowpass_to": 500},
    {"wave": "triangle", "freq": 330, "adsr": [0.002, 0.005, 0.5, 0.005]},
    {"wave": "saw", "freq": 110, "highpass": 200, "start": 0.005, "length": 0.01},
    {"wave": "noise", "gain": 0.2, "decay": 0.01}]},
  "probe_tune": {"tempo": 600, "parts": [{"gain": 0.8, "instrument": [
    {"wave": "triangle", "ratio": 2, "attack": 0.001, "decay": 0.02}],
    "notes": [["C5", 0.25], ["rest", 0.1], ["G4", 0.25]]}]}})";

std::uint64_t ClipCacheKey(const nlohmann::json& document) {
  CacheHash hash;
  // The layout version is part of the key as well as of the format, so raising it also changes
  // every key.
  hash.Value(kFileVersion);
  hash.Value(kSynthVersion);
  hash.Value(kSynthRate);
  for (const Recipe& probe : ParseRecipes(nlohmann::json::parse(kSynthProbe), "probe")) {
    const ClipData clip = Synthesize(probe);
    // Hashes the finished samples, so a change in parsing or synthesis counts only if it alters
    // the sound of the probe.
    hash.Bytes(clip.samples.data(), clip.samples.size() * sizeof(std::int16_t));
  }
  // Dumping the parsed document leaves out the source's spacing, and its objects are sorted by
  // key, so reformatting the file does not change the cache key.
  const std::string recipes = document.dump();
  hash.Bytes(recipes.data(), recipes.size());
  return hash.value();
}

std::vector<unsigned char> PackClips(const std::vector<ClipData>& clips) {
  std::vector<unsigned char> data;
  for (const ClipData& clip : clips) {
    const std::uint64_t count = clip.samples.size();
    // An offset and not a pointer, because the resize may move the buffer.
    const std::size_t at = data.size();
    // Three samples take 8 bytes of count and 6 of samples, 14 in all.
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
    // `at` never passes the end, so this subtraction cannot wrap around.
    if (data.size() - at < sizeof count) return std::nullopt;
    std::memcpy(&count, data.data() + at, sizeof count);
    at += sizeof count;
    // Dividing the bytes left avoids the overflow that multiplying a huge count could cause: 7
    // bytes left allow at most 3 samples. It also comes before the resize, so a damaged count
    // cannot ask for a huge allocation.
    if (count > (data.size() - at) / sizeof(std::int16_t)) return std::nullopt;
    clips[i].name = recipes[i].name;
    clips[i].sample_rate = kSynthRate;
    clips[i].samples.resize(static_cast<std::size_t>(count));
    std::memcpy(clips[i].samples.data(), data.data() + at, clips[i].samples.size() * sizeof(std::int16_t));
    at += clips[i].samples.size() * sizeof(std::int16_t);
  }
  // Bytes left over mean the data does not belong to these recipes. No recipes with no data is a
  // valid, empty result.
  if (at != data.size()) return std::nullopt;
  return clips;
}

}  // namespace engine
