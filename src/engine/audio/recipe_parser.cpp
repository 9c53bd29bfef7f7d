/*
 * Turns the JSON of a sounds file into recipes, checking shapes, keys and number ranges on the
 * way. ParseRecipes walks the named entries, ParseRecipe decides whether each is a sound or a
 * melody, and the parsers for those go down into layers, parts and notes. A place string such as
 * "theme.parts[0].notes[3][1]" grows along that path, so that Reader can name the exact spot in a
 * ContentError. The first fault throws, so a partly read list is not returned.
 */
#include "engine/audio/recipe_parser.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "engine/audio/note_name.h"
#include "engine/base/content_error.h"

namespace engine {
namespace {

using nlohmann::json;

// Longest sound or melody accepted. The messages in Number and ParseMelody spell out this limit,
// so they must change with it.
constexpr double kMaxSeconds = 60.0;
// Half of 44100 Hz, the highest frequency that rate can carry. Number's message repeats the value.
constexpr double kNyquist = 22050.0;

// The checks Number can apply. A new value needs a case there, or its numbers would pass
// unchecked.
enum class Range { Positive, NonNegative, Level, Frequency, Decibels, Seconds };

// Child("hit", "freq") gives "hit.freq", and Item("hit.layers", 2) gives "hit.layers[2]".
std::string Child(const std::string& place, std::string_view key) {
  return place + "." + std::string(key);
}
std::string Item(const std::string& place, std::size_t index) {
  return place + "[" + std::to_string(index) + "]";
}

// Holds the file name for error messages, and the checks that the parsers share. It keeps only a
// reference, so the string must outlive the reader.
class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  // Being noreturn, it lets a function such as ParseWave end on a failure without returning a
  // value.
  [[noreturn]] void Fail(const std::string& place, const std::string& what) const {
    throw ContentError(file_, place, what);
  }

  // Rejects unknown keys, so a misspelt optional key is reported instead of quietly falling back
  // to its default. Missing keys are left to the code that reads them.
  void ExpectObject(const json& value, const std::string& place,
                    std::initializer_list<std::string_view> keys) const {
    if (!value.is_object()) Fail(place, "expected an object");
    for (const auto& [key, item] : value.items()) {
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        Fail(Child(place, key), "unknown key");
      }
    }
  }

  // Returns the array it was given, so a caller can check and bind it in one step. The reference
  // lasts as long as the JSON document.
  const json& ExpectArray(const json& value, const std::string& place) const {
    if (!value.is_array() || value.empty()) Fail(place, "expected a non-empty array");
    return value;
  }

  // Accepts whole and fractional JSON numbers alike. The range tests are negated comparisons, so
  // NaN would fail them too.
  double Number(const json& value, const std::string& place, Range range) const {
    if (!value.is_number()) Fail(place, "expected a number");
    const double n = value.get<double>();
    switch (range) {
      case Range::Positive:
        if (!(n > 0)) Fail(place, "must be greater than 0");
        break;
      case Range::NonNegative:
        if (!(n >= 0)) Fail(place, "must not be negative");
        break;
      case Range::Level:
        if (!(n >= 0 && n <= 1)) Fail(place, "must be from 0 to 1");
        break;
      case Range::Frequency:
        if (!(n > 0 && n < kNyquist)) Fail(place, "must be between 0 and 22050 Hz");
        break;
      case Range::Decibels:
        if (!(n >= -60 && n <= 0)) Fail(place, "must be from -60 to 0 dB");
        break;
      case Range::Seconds:
        if (!(n > 0 && n <= kMaxSeconds)) Fail(place, "must be above 0 and at most 60 s");
        break;
    }
    return n;
  }

  double Required(const json& object, const std::string& place, std::string_view key,
                  Range range) const {
    const auto it = object.find(key);
    if (it == object.end()) Fail(Child(place, key), "missing");
    return Number(*it, Child(place, key), range);
  }

  // The fallback skips the range check. Callers use this to let 0 stand for an absent key where a
  // written 0 would be refused, as with "lowpass".
  double Optional(const json& object, const std::string& place, std::string_view key, Range range,
                  double fallback) const {
    const auto it = object.find(key);
    return it == object.end() ? fallback : Number(*it, Child(place, key), range);
  }

  const std::string& file() const { return file_; }

 private:
  const std::string& file_;
};

Wave ParseWave(const Reader& in, const json& layer, const std::string& place) {
  static constexpr std::pair<std::string_view, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                                 {"square", Wave::Square},
                                                                 {"triangle", Wave::Triangle},
                                                                 {"saw", Wave::Saw},
                                                                 {"noise", Wave::Noise}};
  const auto it = layer.find("wave");
  if (it == layer.end()) in.Fail(Child(place, "wave"), "missing");
  // A value that is not a string falls through to the same message as an unknown name.
  if (it->is_string()) {
    for (const auto& [name, wave] : kWaves) {
      if (it->get_ref<const std::string&>() == name) return wave;
    }
  }
  in.Fail(Child(place, "wave"), "expected one of sine, square, triangle, saw, noise");
}

Envelope ParseEnvelope(const Reader& in, const json& layer, const std::string& place) {
  Envelope envelope;
  const auto adsr = layer.find("adsr");
  if (adsr == layer.end()) {
    envelope.attack = in.Optional(layer, place, "attack", Range::NonNegative, envelope.attack);
    // Zero is refused when written, so in this form a decay of 0 means that the key was absent.
    envelope.decay = in.Optional(layer, place, "decay", Range::Positive, 0.0);
    return envelope;
  }
  const std::string at = Child(place, "adsr");
  // The two forms set the same fields, so giving both is an error rather than one silently
  // winning.
  if (layer.contains("attack") || layer.contains("decay")) {
    in.Fail(at, "give either adsr or attack and decay");
  }
  if (!adsr->is_array() || adsr->size() != 4) {
    in.Fail(at, "expected [attack, decay, sustain, release]");
  }
  envelope.shape = Envelope::Shape::Adsr;
  // Unlike the plain form, all four stages must be given, and any of them may be 0.
  envelope.attack = in.Number((*adsr)[0], Item(at, 0), Range::NonNegative);
  envelope.decay = in.Number((*adsr)[1], Item(at, 1), Range::NonNegative);
  envelope.sustain = in.Number((*adsr)[2], Item(at, 2), Range::Level);
  envelope.release = in.Number((*adsr)[3], Item(at, 3), Range::NonNegative);
  return envelope;
}

// Reads what sound layers and instrument layers share; the caller reads pitch and timing.
Layer ParseLayerCommon(const Reader& in, const json& layer, const std::string& place) {
  Layer out;
  out.wave = ParseWave(in, layer, place);
  out.gain = in.Optional(layer, place, "gain", Range::NonNegative, 1.0);
  out.envelope = ParseEnvelope(in, layer, place);
  out.lowpass = in.Optional(layer, place, "lowpass", Range::Frequency, 0.0);
  out.lowpass_to = in.Optional(layer, place, "lowpass_to", Range::Frequency, 0.0);
  // Comparing with exactly 0 is sound here, because a written "lowpass" must be above 0 and only
  // an absent one yields 0.
  if (out.lowpass_to > 0 && out.lowpass == 0) {
    in.Fail(Child(place, "lowpass_to"), "needs lowpass to glide from");
  }
  out.highpass = in.Optional(layer, place, "highpass", Range::Frequency, 0.0);
  return out;
}

// The allowed keys are the same for every wave, so ExpectObject lets pitch keys through on a noise
// layer and this has to catch them.
void RejectPitchForNoise(const Reader& in, const json& layer, const std::string& place,
                         std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) {
    if (layer.contains(key)) in.Fail(Child(place, key), "noise has no pitch");
  }
}

// A layer must lie within its sound, which is why the sound's length is passed in.
Layer ParseSoundLayer(const Reader& in, const json& layer, const std::string& place,
                      double sound_length) {
  in.ExpectObject(layer, place,
                  {"wave", "freq", "sweep_to", "gain", "start", "length", "attack", "decay", "adsr",
                   "lowpass", "lowpass_to", "highpass"});
  Layer out = ParseLayerCommon(in, layer, place);
  // A noise layer keeps Layer's default frequency, while any other wave must state one.
  if (out.wave == Wave::Noise) {
    RejectPitchForNoise(in, layer, place, {"freq", "sweep_to"});
  } else {
    out.frequency = in.Required(layer, place, "freq", Range::Frequency);
    out.sweep_to = in.Optional(layer, place, "sweep_to", Range::Frequency, 0.0);
  }
  out.start = in.Optional(layer, place, "start", Range::NonNegative, 0.0);
  if (out.start >= sound_length) in.Fail(Child(place, "start"), "at or past the sound's end");
  // Without a length the layer runs to the end of the sound: starting at 0.2 in a 0.5 s sound, it
  // lasts 0.3 s. The check above keeps this fallback positive.
  out.length = in.Optional(layer, place, "length", Range::Positive, sound_length - out.start);
  // The margin absorbs rounding: 0.1 + 0.2 comes out slightly above 0.3 and must still fit a 0.3 s
  // sound.
  if (out.start + out.length > sound_length + 1e-9) {
    in.Fail(Child(place, "length"), "runs past the sound's end");
  }
  return out;
}

Layer ParseInstrumentLayer(const Reader& in, const json& layer, const std::string& place) {
  // Sweep, start and length are missing from this list, so they are refused as unknown keys in an
  // instrument.
  in.ExpectObject(
      layer, place,
      {"wave", "ratio", "gain", "attack", "decay", "adsr", "lowpass", "lowpass_to", "highpass"});
  Layer out = ParseLayerCommon(in, layer, place);
  if (out.wave == Wave::Noise) {
    RejectPitchForNoise(in, layer, place, {"ratio"});
  } else {
    // Here the frequency field holds a ratio, not hertz, so it has no upper limit and defaults to
    // 1.
    out.frequency = in.Optional(layer, place, "ratio", Range::Positive, 1.0);
  }
  return out;
}

SoundRecipe ParseSound(const Reader& in, const json& recipe, const std::string& place) {
  // "peak" is read by ParseRecipe, but it must be listed here and in ParseMelody or it would be
  // refused as unknown.
  in.ExpectObject(recipe, place, {"length", "layers", "peak"});
  SoundRecipe out;
  // The length comes before the layers, because each layer is checked against it.
  out.length = in.Required(recipe, place, "length", Range::Seconds);
  const std::string at = Child(place, "layers");
  // The key is present, because ParseRecipe picked this parser by finding it.
  const json& layers = in.ExpectArray(recipe.at("layers"), at);
  for (std::size_t i = 0; i < layers.size(); ++i) {
    out.layers.push_back(ParseSoundLayer(in, layers[i], Item(at, i), out.length));
  }
  return out;
}

Note ParseNote(const Reader& in, const json& note, const std::string& place) {
  // The size and type tests run first, so the indexing below stays within the array and the name
  // is a string.
  if (!note.is_array() || note.size() != 2 || !note[0].is_string()) {
    in.Fail(place, "expected [note, beats]");
  }
  Note out;
  // Beats are read before the name is looked at, so a rest needs a valid duration as well.
  out.beats = in.Number(note[1], Item(place, 1), Range::Positive);
  const std::string name = note[0].get<std::string>();
  // A rest keeps Note's default frequency.
  if (name == "rest") return out;
  const std::optional<double> frequency = NoteFrequency(name);
  if (!frequency)
    in.Fail(place, "unknown note \"" + name + "\" (expected e.g. C4, A#3, Bb2, rest)");
  out.frequency = *frequency;
  return out;
}

MelodyPart ParsePart(const Reader& in, const json& part, const std::string& place) {
  in.ExpectObject(part, place, {"instrument", "notes", "gain"});
  MelodyPart out;
  // These checks come before at(), which would otherwise throw the JSON library's own exception,
  // without the file and place.
  if (!part.contains("instrument")) in.Fail(Child(place, "instrument"), "missing");
  if (!part.contains("notes")) in.Fail(Child(place, "notes"), "missing");
  const std::string instrument_at = Child(place, "instrument");
  const json& instrument = in.ExpectArray(part.at("instrument"), instrument_at);
  for (std::size_t i = 0; i < instrument.size(); ++i) {
    out.instrument.push_back(ParseInstrumentLayer(in, instrument[i], Item(instrument_at, i)));
  }
  const std::string notes_at = Child(place, "notes");
  const json& notes = in.ExpectArray(part.at("notes"), notes_at);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    out.notes.push_back(ParseNote(in, notes[i], Item(notes_at, i)));
  }
  out.gain = in.Optional(part, place, "gain", Range::NonNegative, 1.0);
  return out;
}

double TotalBeats(const MelodyPart& part) {
  double beats = 0;
  for (const Note& note : part.notes) beats += note.beats;
  return beats;
}

MelodyRecipe ParseMelody(const Reader& in, const json& recipe, const std::string& place) {
  in.ExpectObject(recipe, place, {"tempo", "parts", "peak"});
  MelodyRecipe out;
  out.tempo = in.Required(recipe, place, "tempo", Range::Positive);
  const std::string at = Child(place, "parts");
  const json& parts = in.ExpectArray(recipe.at("parts"), at);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    out.parts.push_back(ParsePart(in, parts[i], Item(at, i)));
  }
  // ExpectArray has refused an empty list, so there is a first part to measure the others against.
  const double beats = TotalBeats(out.parts[0]);
  for (std::size_t i = 1; i < out.parts.size(); ++i) {
    const double other = TotalBeats(out.parts[i]);
    // Sums of fractional beats can differ by rounding: ten notes of 0.1 add up to slightly less
    // than 1, yet must match a single note of 1.
    if (std::abs(other - beats) > 1e-9) {
      in.Fail(Child(Item(at, i), "notes"),
              "lasts " + std::to_string(other) + " beats, parts[0] " + std::to_string(beats));
    }
  }
  // Tempo is in beats per minute: at 120, 120 beats last exactly 60 s and pass, while 121 last
  // 60.5 s and fail. The first part is enough, since all parts were found equally long.
  if (beats * 60.0 / out.tempo > kMaxSeconds) in.Fail(place, "lasts more than 60 s");
  return out;
}

Recipe ParseRecipe(const Reader& in, const std::string& name, const json& recipe) {
  if (!recipe.is_object()) in.Fail(name, "expected an object");
  const bool sound = recipe.contains("layers");
  const bool melody = recipe.contains("parts");
  // Equal flags mean that both keys were given or neither was, and either way the kind of recipe
  // is undecided.
  if (sound == melody) in.Fail(name, "give either layers (a sound) or parts (a melody)");
  Recipe out;
  out.name = name;
  // Read here because sounds and melodies share it. Without the key, Recipe's own default stays.
  out.peak_db = in.Optional(recipe, name, "peak", Range::Decibels, out.peak_db);
  if (sound) {
    out.body = ParseSound(in, recipe, name);
  } else {
    out.body = ParseMelody(in, recipe, name);
  }
  return out;
}

}  // namespace

std::vector<Recipe> ParseRecipes(const json& root, const std::string& file) {
  const Reader in(file);
  if (!root.is_object()) in.Fail("", "expected an object of named recipes");
  std::vector<Recipe> recipes;
  // nlohmann::json keeps object keys sorted, so the recipes come out in name order and not in the
  // order of the file.
  for (const auto& [name, recipe] : root.items()) {
    // The place is written as a pair of quotes, because an empty name would leave nothing to point
    // at.
    if (name.empty()) in.Fail("\"\"", "a recipe needs a name");
    recipes.push_back(ParseRecipe(in, name, recipe));
  }
  return recipes;
}

}  // namespace engine
