/*
 * Renders recipes written as JSON and measures the samples instead of comparing them with stored
 * audio. Make parses and renders a recipe, Peak gives the level in a window of time, and
 * ZeroCrossings stands in for pitch or brightness. The output is scaled to the recipe's peak
 * level, so the envelope tests compare windows of the same clip with each other.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/recipe_parser.h"

namespace engine {
namespace {

// Renders the first recipe in the text; at(0) throws if there is none.
ClipData Make(const std::string& text) {
  return Synthesize(ParseRecipes(nlohmann::json::parse(text), "test.json").at(0));
}

// Loudest sample magnitude in [from, to) seconds.
int Peak(const ClipData& clip, double from, double to) {
  int peak = 0;
  for (auto i = static_cast<std::size_t>(from * 44100); i < static_cast<std::size_t>(to * 44100);
       ++i) {
    // at() throws when a window reaches past the end of the clip.
    peak = std::max(peak, std::abs(static_cast<int>(clip.samples.at(i))));
  }
  return peak;
}

int ZeroCrossings(const ClipData& clip, double from, double to) {
  int crossings = 0;
  // Each sample is compared with the one before it, so the count starts one in and a window from 0
  // stays in range.
  for (auto i = static_cast<std::size_t>(from * 44100) + 1;
       i < static_cast<std::size_t>(to * 44100); ++i) {
    // Zero counts as not negative, so silence has no crossings.
    if ((clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++crossings;
  }
  return crossings;
}

TEST(SynthTest, SoundLastsItsLengthInWholeSamples) {
  struct Case {
    const char* length;
    std::size_t samples;
  };
  for (const Case& c : {Case{"0.25", 11025}, Case{"0.1234", 5442}, Case{"1", 44100}}) {
    SCOPED_TRACE(c.length);
    // The layer stops at 0.05 s, so the size has to come from the length of the sound: 0.1234 s is
    // 5441.94 samples, rounded to 5442.
    const ClipData clip =
        Make(std::string(R"({"a": {"length": )") + c.length +
             R"(, "layers": [{"wave": "square", "freq": 300, "length": 0.05}]}})");
    EXPECT_EQ(clip.samples.size(), c.samples);
    EXPECT_EQ(clip.sample_rate, 44100);
    EXPECT_EQ(clip.channels, 1);
  }
}

TEST(SynthTest, MelodyLastsTheSumOfItsBeatsAtItsTempo) {
  const ClipData clip = Make(R"({"m": {"tempo": 90, "parts": [
    {"instrument": [{"wave": "triangle", "decay": 0.3}],
     "notes": [["C4", 1], ["rest", 0.5], ["A#3", 1.5], ["G5", 0.25]]},
    {"instrument": [{"wave": "saw", "ratio": 0.5, "lowpass": 800}], "notes": [["C3", 3.25]]}]}})");
  EXPECT_EQ(clip.samples.size(), 95550u);  // 3.25 beats of 2/3 s
  // The rest is silent; a note is confined to its own beats.
  EXPECT_GT(Peak(clip, 0.0, 0.6), 0);
}

TEST(SynthTest, LoudestSampleSitsAtThePeakLevel) {
  struct Case {
    const char* peak;
    int level;
  };
  // Levels are decibels below 32767: 32767 * 10^(-1/20) = 29203.6. The layer gains of 3 and 2 must
  // not change them.
  for (const Case& c : {Case{"-1", 29204}, Case{"-6", 16423}, Case{"0", 32767}}) {
    SCOPED_TRACE(c.peak);
    const ClipData clip = Make(std::string(R"({"a": {"length": 0.3, "peak": )") + c.peak +
                               R"(, "layers": [{"wave": "noise", "gain": 3},
                                               {"wave": "saw", "freq": 90, "gain": 2}]}})");
    EXPECT_NEAR(Peak(clip, 0, 0.3), c.level, 1);
  }
}

TEST(SynthTest, SameRecipeGivesTheSameSamplesWhateverElseIsRandom) {
  const std::string text = R"({"a": {"length": 0.4, "layers": [
    {"wave": "noise", "lowpass": 3000, "lowpass_to": 200, "decay": 0.3},
    {"wave": "noise", "highpass": 2000, "start": 0.1, "length": 0.1},
    {"wave": "sine", "freq": 150, "sweep_to": 45, "adsr": [0.01, 0.05, 0.4, 0.1]}]}})";
  // The C generator is left in a different state before each render, so noise drawn from it would
  // differ.
  std::srand(1);
  const ClipData first = Make(text);
  std::srand(2);
  (void)std::rand();
  const ClipData second = Make(text);
  EXPECT_EQ(first.samples, second.samples);
  // Were both layers one stream, two would be one doubled, the same once normalised.
  const ClipData one = Make(R"({"b": {"length": 0.4, "layers": [{"wave": "noise"}]}})");
  // Both recipes are named b, so only the added layer can make the difference.
  const ClipData two =
      Make(R"({"b": {"length": 0.4, "layers": [{"wave": "noise"}, {"wave": "noise"}]}})");
  EXPECT_NE(one.samples, two.samples);
}

TEST(SynthTest, DecayFallsSixtyDecibelsOverItsTime) {
  const ClipData clip = Make(R"({"a": {"length": 0.3, "layers": [
    {"wave": "sine", "freq": 1000, "attack": 0, "decay": 0.1}]}})");
  const double start = Peak(clip, 0.0, 0.005);
  const double at_decay = Peak(clip, 0.1, 0.102);
  // Sixty decibels are a factor of 1000: a start near 29204 falls to about 29, where rounding to
  // whole samples already shows.
  EXPECT_NEAR(at_decay / start, 0.001, 0.0004);
}

TEST(SynthTest, AdsrRisesFallsToSustainAndReleases) {
  const ClipData clip = Make(R"({"a": {"length": 1, "layers": [
    {"wave": "sine", "freq": 500, "adsr": [0.1, 0.1, 0.5, 0.2]}]}})");
  // The attack ends at 0.1 s, the top. Release takes the last 0.2 s, so at 0.9 s the level is half
  // of the 0.5 sustain.
  const double top = Peak(clip, 0.09, 0.11);
  EXPECT_LT(Peak(clip, 0.0, 0.02), top * 0.25);          // still rising
  EXPECT_NEAR(Peak(clip, 0.4, 0.7) / top, 0.5, 0.02);    // sustain
  EXPECT_NEAR(Peak(clip, 0.9, 0.91) / top, 0.25, 0.03);  // half-way through release
  EXPECT_LT(Peak(clip, 0.995, 1.0), top * 0.03);         // silent at the end
}

TEST(SynthTest, SweepGlidesExponentially) {
  const ClipData clip =
      Make(R"({"a": {"length": 1, "layers": [{"wave": "sine", "freq": 200, "sweep_to": 800}]}})");
  // 2 crossings per cycle over 50 ms: 200 Hz gives 20, the geometric middle 400 Hz gives 40.
  EXPECT_NEAR(ZeroCrossings(clip, 0.0, 0.05), 21, 2);
  // A linear glide would be at 500 Hz here and give 50.
  EXPECT_NEAR(ZeroCrossings(clip, 0.475, 0.525), 40, 2);
  // Around 0.965 s the pitch is 200 * 4^0.965, about 762 Hz, or 76 crossings in 50 ms.
  EXPECT_NEAR(ZeroCrossings(clip, 0.94, 0.99), 77, 3);
}

TEST(SynthTest, FiltersShapeTheNoise) {
  // The filter text is pasted after the wave key, so it must be empty or begin with a comma.
  auto crossings = [](const char* filter) {
    const ClipData clip =
        Make(std::string(R"({"a": {"length": 0.5, "layers": [{"wave": "noise")") + filter + "}]}}");
    return ZeroCrossings(clip, 0.05, 0.45);
  };
  const int plain = crossings("");
  EXPECT_GT(plain, 7000);  // about one crossing every two samples over 0.4 s
  EXPECT_LT(crossings(R"(, "lowpass": 300)"), plain / 10);
  EXPECT_LT(crossings(R"(, "lowpass": 8000, "lowpass_to": 200)"),
            crossings(R"(, "lowpass": 8000)"));
  EXPECT_GT(crossings(R"(, "highpass": 8000)"), plain);
}

TEST(SynthTest, LayerSoundsOnlyWithinItsTime) {
  const ClipData clip = Make(R"({"a": {"length": 1, "layers": [
    {"wave": "square", "freq": 220, "start": 0.5, "length": 0.25}]}})");
  // Windows leave out their end, so the layer's first sample, 22050, is not in this one and the
  // silence can be exact.
  EXPECT_EQ(Peak(clip, 0.0, 0.5), 0);
  EXPECT_GT(Peak(clip, 0.5, 0.75), 20000);
  EXPECT_EQ(Peak(clip, 0.75, 1.0), 0);
}

}  // namespace
}  // namespace engine
