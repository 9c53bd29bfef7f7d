/*
 * Turns a recipe into 16-bit mono samples. Synthesize hands the recipe's body to the matching
 * Render overload, which sizes a float mix, cuts it into spans and passes each sounding layer to
 * RenderLayer. That picks the MixLayer instance for the wave, where an oscillator, a filter and an
 * envelope advance together one sample at a time and add into the mix. Normalise runs once
 * everything is summed, so gains only balance layers and parts against each other and do not set
 * the final loudness.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// The natural log of 1000, since 60 dB is a factor of 1000 in amplitude: multiplying by
// exp(-kLn1000 / n) for n samples falls by 60 dB.
constexpr double kLn1000 = 6.907755278982137;     // 60 dB
constexpr long long kEndFade = kSynthRate / 250;  // 4 ms: a cut never clicks
constexpr int kFilterStride = 32;                 // samples between cut-off updates while it glides

// Rounds to the nearest sample: 0.002 s is 88.2, so 88.
long long Frames(double seconds) { return std::llround(seconds * kSynthRate); }

// xorshift32: small, fast, and ours, so no other user of randomness shifts it.
class Noise {
 public:
  // A zero state would stay zero through every shift and xor, hence the substitute.
  explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state onto -1 to 1.
    return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// FNV-1a over the clip's name and where in the recipe the noise plays.
std::uint32_t Seed(std::string_view name, std::initializer_list<std::size_t> where) {
  // Each index goes in as four bytes, low byte first, and order counts, so {1, 2} and {2, 1} are
  // hashed differently. Renaming a clip or reordering its layers changes its noise.
  std::uint32_t hash = 2166136261u;
  auto mix = [&hash](std::uint32_t byte) { hash = (hash ^ byte) * 16777619u; };
  for (char c : name) mix(static_cast<unsigned char>(c));
  for (std::size_t index : where) {
    for (int shift = 0; shift < 32; shift += 8) mix((index >> shift) & 0xFF);
  }
  return hash;
}

constexpr int kSineSize = 4096;

struct SineTable {
  SineTable() {
    // Runs one entry past the cycle, so interpolating from the last index, 4095, can still read
    // its neighbour at 4096.
    for (int i = 0; i <= kSineSize; ++i)
      value[i] = static_cast<float>(std::sin(kTwoPi * i / kSineSize));
  }
  std::array<float, kSineSize + 1> value{};
};

// Softens the jump of a square or saw edge so its harmonics do not fold back
// as harsh aliases.
float PolyBlep(float t, float dt) {
  // Just after an edge: the correction runs from -1 at the edge to 0 one step later. A square's
  // rising edge at phase 0 thus gives 1 - 1 = 0, the middle of the jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  // Just before an edge: rises from 0 one step ahead to 1 at the edge.
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// One instance per wave, so the per-sample loop holds no switch.
template <Wave kWave>
class Oscillator {
 public:
  // step: cycles per sample, below one half; glide: the step's factor per sample.
  Oscillator(float step, float glide, std::uint32_t seed)
      : step_(step), glide_(glide), noise_(seed) {}

  // Returns the sample at the current phase, then advances. The phase counts cycles and stays in
  // [0, 1), which the table index and the edge corrections rely on.
  float Next() {
    if constexpr (kWave == Wave::Noise) {
      return noise_.Next();
    } else {
      float out;
      if constexpr (kWave == Wave::Sine) {
        static const SineTable table;
        const float at = phase_ * kSineSize;
        const int i = static_cast<int>(at);
        // Linear interpolation: phase 0.3 lands at 1228.8, so entry 1228 plus 0.8 of the way to
        // entry 1229.
        out = table.value[i] + (table.value[i + 1] - table.value[i]) * (at - static_cast<float>(i));
      } else if constexpr (kWave == Wave::Square) {
        // The falling edge lies half a cycle on; shifting the phase puts it at 0, where PolyBlep
        // expects an edge.
        float half = phase_ + 0.5f;
        if (half >= 1.0f) half -= 1.0f;
        out = (phase_ < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase_, step_) - PolyBlep(half, step_);
      } else if constexpr (kWave == Wave::Triangle) {
        out = 1.0f - 4.0f * std::abs(phase_ - 0.5f);
      } else {
        out = 2.0f * phase_ - 1.0f - PolyBlep(phase_, step_);
      }
      phase_ += step_;
      // A single subtraction is enough only while the step is below one cycle.
      if (phase_ >= 1.0f) phase_ -= 1.0f;
      step_ *= glide_;
      return out;
    }
  }

 private:
  float phase_ = 0.0f;
  float step_;
  float glide_;
  Noise noise_;
};

// The envelope as segments, each a start level and a per-sample update
// level = level * mul + add, then a short fade over the last samples.
class EnvelopeShape {
 public:
  // Segments must be added in order of their start, because Next walks them once, forwards.
  EnvelopeShape(const Envelope& e, long long frames) {
    const long long attack = Frames(e.attack);
    if (e.shape == Envelope::Shape::Decay) {
      // With no attack the next segment also starts at 0 and replaces this one before the first
      // sample, so the sound opens at full level.
      Add(0, 0.0, 1.0, attack > 0 ? 1.0 / attack : 0.0);
      // A decay of 0.1 s is 4410 samples, giving a factor of about 0.99843 per sample and a level
      // of 0.001 after 4410 of them.
      const double fall = e.decay > 0 ? std::exp(-kLn1000 / (e.decay * kSynthRate)) : 1.0;
      Add(attack, 1.0, fall, 0.0);
    } else {
      const long long decay = Frames(e.decay);
      const long long release_at = frames - std::min(Frames(e.release), frames);
      // The level that attack and decay have reached at sample i. The release starts from it, so
      // cutting into an attack of 100 samples at sample 50 releases from 0.5 without a jump. Each
      // division runs only where its divisor is above zero.
      auto before_release = [&](long long i) {
        if (i < attack) return static_cast<double>(i) / attack;
        if (i < attack + decay) return 1.0 - (1.0 - e.sustain) * (i - attack) / decay;
        return e.sustain;
      };
      Add(0, 0.0, 1.0, attack > 0 ? 1.0 / attack : 0.0);
      // Clamping to release_at keeps the starts in order. A segment the release cuts off entirely
      // shares its start, and the release, added last, wins.
      Add(std::min(attack, release_at), 1.0, 1.0, decay > 0 ? (e.sustain - 1.0) / decay : 0.0);
      Add(std::min(attack + decay, release_at), e.sustain, 1.0, 0.0);
      const double level = before_release(release_at);
      Add(release_at, level, 1.0, release_at < frames ? -level / (frames - release_at) : 0.0);
    }
    // A layer shorter than the fade starts part way down it: 88 samples begin at 88/176 = 0.5.
    const long long fade = std::min(frames, kEndFade);
    fade_at_ = frames - fade;
    fade_ = static_cast<float>(fade) / kEndFade;
    fade_step_ = 1.0f / kEndFade;
  }

  // Called once per sample. The loop enters every segment due at this sample, so the last one
  // added takes effect. Entering sets the level afresh, which drops rounding error gathered in the
  // segment before.
  float Next() {
    while (next_ < count_ && segments_[next_].start <= i_) Enter(segments_[next_++]);
    const float out = level_ * (i_ >= fade_at_ ? fade_ : 1.0f);
    if (i_ >= fade_at_) fade_ -= fade_step_;
    level_ = level_ * mul_ + add_;
    ++i_;
    return out;
  }

 private:
  struct Segment {
    long long start;
    float level, mul, add;
  };
  void Add(long long start, double level, double mul, double add) {
    segments_[count_++] = {start, static_cast<float>(level), static_cast<float>(mul),
                           static_cast<float>(add)};
  }
  void Enter(const Segment& s) {
    level_ = s.level;
    mul_ = s.mul;
    add_ = s.add;
  }

  // Adsr fills all four: attack, decay, sustain, release. A shape with more needs a larger array.
  std::array<Segment, 4> segments_{};
  int count_ = 0, next_ = 0;
  float level_ = 0.0f, mul_ = 1.0f, add_ = 0.0f;
  long long fade_at_;
  float fade_, fade_step_;
  long long i_ = 0;
};

// Two one-pole low-passes in a row (12 dB per octave) and a one-pole high-pass.
// Each pole is y = y * keep + x * take, which keeps the per-sample chain short.
class Filter {
 public:
  // The glide factor applies once per kFilterStride samples, hence the exponent: 8000 to 2000 Hz
  // over 3200 samples is 100 updates of about 0.986 each. lowpass_to has no effect unless lowpass
  // is set.
  Filter(const Layer& layer, long long frames)
      : lowpass_(layer.lowpass),
        glide_(layer.lowpass_to > 0
                   ? std::pow(layer.lowpass_to / layer.lowpass, double(kFilterStride) / frames)
                   : 1.0),
        has_lowpass_(layer.lowpass > 0),
        has_highpass_(layer.highpass > 0),
        gliding_(layer.lowpass_to > 0) {
    if (has_lowpass_) low_ = Pole(lowpass_);
    if (has_highpass_) high_ = Pole(layer.highpass);
  }

  float Process(float x) {
    if (has_highpass_) {
      // The high-pass is the input minus its own low-passed copy.
      high_state_ = high_state_ * high_.keep + x * high_.take;
      x -= high_state_;
    }
    if (has_lowpass_) {
      // Each new cut-off costs an exponential, so it is refreshed only every kFilterStride
      // samples.
      if (gliding_ && ++count_ == kFilterStride) {
        count_ = 0;
        lowpass_ = std::min(lowpass_ * glide_, 20000.0);
        low_ = Pole(lowpass_);
      }
      low1_ = low1_ * low_.keep + x * low_.take;
      low2_ = low2_ * low_.keep + low1_ * low_.take;
      x = low2_;
    }
    return x;
  }

 private:
  struct Coefficients {
    float keep = 1.0f, take = 0.0f;
  };
  static Coefficients Pole(double cutoff) {
    // keep and take add up to 1, so a constant input settles at its own level. At 1000 Hz they are
    // about 0.867 and 0.133.
    const double keep = std::exp(-kTwoPi * cutoff / kSynthRate);
    return {static_cast<float>(keep), static_cast<float>(1.0 - keep)};
  }

  double lowpass_;
  double glide_;
  bool has_lowpass_, has_highpass_, gliding_;
  Coefficients low_, high_;
  float low1_ = 0.0f, low2_ = 0.0f, high_state_ = 0.0f;
  int count_ = 0;
};

template <Wave kWave>
void MixLayer(const Layer& layer, float step, float glide, float gain, std::uint32_t seed,
              std::span<float> out) {
  const auto frames = static_cast<long long>(out.size());
  Oscillator<kWave> oscillator(step, glide, seed);
  EnvelopeShape envelope(layer.envelope, frames);
  Filter filter(layer, frames);
  gain *= static_cast<float>(layer.gain);
  // Adds rather than assigns, as layers overlap. The envelope multiplies after the filter, so the
  // closing fade also covers the filter's lingering output.
  for (float& sample : out) {
    sample += filter.Process(oscillator.Next()) * envelope.Next() * gain;
  }
}

// Mixes one layer, scaled by `gain`, into `out`, which spans exactly the
// layer's time. A pitch at or above the Nyquist frequency would only alias, so
// it stays silent.
void RenderLayer(const Layer& layer, double pitch, float gain, std::uint32_t seed,
                 std::span<float> out) {
  // The glide factors here and in Filter divide by the number of samples.
  if (out.empty()) return;
  // For a sound the pitch is 1 and frequency is in Hz; for an instrument, a ratio of 2 on a 440 Hz
  // note gives 880 / 44100, about 0.02 cycles per sample.
  const double step = layer.frequency * pitch / kSynthRate;
  if (layer.wave != Wave::Noise && step >= 0.5) return;
  // The n-th root of the whole ratio: 880 to 440 Hz over 4410 samples is about 0.99984 per sample.
  const double glide =
      layer.sweep_to > 0 ? std::pow(layer.sweep_to / layer.frequency, 1.0 / out.size()) : 1.0;
  const auto f_step = static_cast<float>(step);
  const auto f_glide = static_cast<float>(glide);
  switch (layer.wave) {
    case Wave::Sine: return MixLayer<Wave::Sine>(layer, f_step, f_glide, gain, seed, out);
    case Wave::Square: return MixLayer<Wave::Square>(layer, f_step, f_glide, gain, seed, out);
    case Wave::Triangle: return MixLayer<Wave::Triangle>(layer, f_step, f_glide, gain, seed, out);
    case Wave::Saw: return MixLayer<Wave::Saw>(layer, f_step, f_glide, gain, seed, out);
    case Wave::Noise: return MixLayer<Wave::Noise>(layer, f_step, f_glide, gain, seed, out);
  }
}

std::vector<float> Render(const std::string& name, const SoundRecipe& sound) {
  std::vector<float> mix(static_cast<std::size_t>(Frames(sound.length)), 0.0f);
  for (std::size_t i = 0; i < sound.layers.size(); ++i) {
    const Layer& layer = sound.layers[i];
    // Both ends are clamped to the mix, so a layer starting past the end gets an empty span and
    // adds nothing.
    const auto begin = std::min<std::size_t>(Frames(layer.start), mix.size());
    const auto end = std::min<std::size_t>(Frames(layer.start + layer.length), mix.size());
    RenderLayer(layer, 1.0, 1.0f, Seed(name, {i}), std::span(mix).subspan(begin, end - begin));
  }
  return mix;
}

// Each note is confined to its own time, so the clip is exactly as long as its
// beats and loops with no tail to wrap.
std::vector<float> Render(const std::string& name, const MelodyRecipe& melody) {
  const double beat = 60.0 / melody.tempo;
  double total = 0;
  // The first part sets the clip's length, so there must be one, and the others are expected to
  // last as many beats.
  for (const Note& note : melody.parts[0].notes) total += note.beats;
  std::vector<float> mix(static_cast<std::size_t>(Frames(total * beat)), 0.0f);
  for (std::size_t p = 0; p < melody.parts.size(); ++p) {
    const MelodyPart& part = melody.parts[p];
    double at = 0;
    for (std::size_t n = 0; n < part.notes.size(); ++n) {
      const Note& note = part.notes[n];
      // Positions come from the running beat count, not from summed rounded lengths, so rounding
      // never piles up. At tempo 97 a beat is 27278.35 samples: the first ends at 27278, the
      // second at 54557, exactly where the third begins.
      const auto begin = std::min<std::size_t>(Frames(at * beat), mix.size());
      at += note.beats;
      const auto end = std::min<std::size_t>(Frames(at * beat), mix.size());
      // Skipped only after `at` has moved on, so a rest still takes its time.
      if (note.frequency == 0) continue;
      for (std::size_t l = 0; l < part.instrument.size(); ++l) {
        RenderLayer(part.instrument[l], note.frequency, static_cast<float>(part.gain),
                    Seed(name, {p, n, l}), std::span(mix).subspan(begin, end - begin));
      }
    }
  }
  return mix;
}

std::vector<std::int16_t> Normalise(const std::vector<float>& mix, double peak_db) {
  float peak = 0.0f;
  for (float s : mix) peak = std::max(peak, std::abs(s));
  // A peak_db of -6 puts the loudest sample near 16422. A silent mix gets scale 0 instead of a
  // division by zero.
  const double scale = peak > 0 ? std::pow(10.0, peak_db / 20.0) * 32767.0 / peak : 0.0;
  const auto f_scale = static_cast<float>(scale);
  std::vector<std::int16_t> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    // Rounds half away from zero; the scale keeps every value within range.
    const float v = mix[i] * f_scale;
    out[i] = static_cast<std::int16_t>(v >= 0 ? static_cast<int>(v + 0.5f)
                                              : -static_cast<int>(0.5f - v));
  }
  return out;
}

}  // namespace

ClipData Synthesize(const Recipe& recipe) {
  const std::vector<float> mix =
      std::visit([&](const auto& body) { return Render(recipe.name, body); }, recipe.body);
  ClipData clip;
  clip.name = recipe.name;
  clip.sample_rate = kSynthRate;
  clip.channels = 1;
  clip.samples = Normalise(mix, recipe.peak_db);
  return clip;
}

}  // namespace engine
