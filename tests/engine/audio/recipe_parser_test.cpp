/*
 * Feeds JSON to the recipe parser and checks both what it refuses and what it builds. A table of
 * faulty recipes goes through ErrorOf, which turns the thrown ContentError into text, and each
 * message must hold the place and the fault. One well-formed document then covers the two kinds of
 * recipe, a sound made of layers and a melody made of parts, along with the values filled in for
 * keys left out.
 */
#include "engine/audio/recipe_parser.h"

#include <gtest/gtest.h>

#include "engine/base/content_error.h"

namespace engine {
namespace {

using nlohmann::json;

// Returns the message of the ContentError, or "no error" when parsing succeeds, which matches none
// of the expected messages. Text that is not JSON makes json::parse throw its own exception type,
// which passes through and fails the test, so the cases must be well-formed JSON.
std::string ErrorOf(const std::string& text) {
  try {
    ParseRecipes(json::parse(text), "sounds.json");
  } catch (const ContentError& e) {
    return e.what();
  }
  return "no error";
}

TEST(RecipeParserTest, FaultsNameTheFileAndThePlace) {
  // A complete, valid layer, so that a case built on it holds just the fault it adds.
  const std::string tone = R"({"wave": "sine", "freq": 440})";
  // Only the instrument key, without the braces of its part, so that each case can append its own
  // notes.
  const std::string lead = R"("instrument": [{"wave": "triangle"}])";
  struct Case {
    std::string text;
    std::string message;
  };
  // Places are paths with indexes from 0: m.parts[0].notes[3] is the fourth note. A layer that
  // starts at 0.5 and lasts 0.6 ends at 1.1, past a sound of length 1. Layers of an instrument get
  // their pitch from the notes, so freq is an unknown key there. Parts must last equally long, so
  // 1 beat beside 2 is refused, and 2 beats at tempo 1 take 120 s, over the limit of 60.
  const Case cases[] = {
      {"[]", "sounds.json: expected an object of named recipes"},
      {R"({"a": 3})", "sounds.json: a: expected an object"},
      {R"({"a": {"length": 1}})", "sounds.json: a: give either layers (a sound) or parts"},
      {R"({"a": {"length": 1, "layers": [)" + tone + R"(], "lenght": 2}})",
       "sounds.json: a.lenght: unknown key"},
      {R"({"a": {"length": "1", "layers": [)" + tone + "]}}",
       "sounds.json: a.length: expected a number"},
      {R"({"a": {"length": 0, "layers": [)" + tone + "]}}", "a.length: must be above 0"},
      {R"({"a": {"length": 61, "layers": [)" + tone + "]}}",
       "a.length: must be above 0 and at most 60"},
      {R"({"a": {"layers": [)" + tone + "]}}", "a.length: missing"},
      {R"({"a": {"length": 1, "layers": []}})", "a.layers: expected a non-empty array"},
      {R"({"a": {"length": 1, "layers": [{"freq": 440}]}})", "a.layers[0].wave: missing"},
      {R"({"a": {"length": 1, "layers": [)" + tone + R"(, {"wave": "sin", "freq": 9}]}})",
       "a.layers[1].wave: expected one of sine"},
      {R"({"a": {"length": 1, "layers": [{"wave": "square"}]}})", "a.layers[0].freq: missing"},
      {R"({"a": {"length": 1, "layers": [{"wave": "noise", "freq": 100}]}})",
       "a.layers[0].freq: noise has no pitch"},
      {R"({"a": {"length": 1, "layers": [{"wave": "saw", "freq": 30000}]}})",
       "a.layers[0].freq: must be between 0 and 22050 Hz"},
      {R"({"a": {"length": 1, "layers": [{"wave": "sine", "freq": 9, "start": 1}]}})",
       "a.layers[0].start: at or past the sound's end"},
      {R"({"a": {"length": 1, "layers": [)"
       R"({"wave": "sine", "freq": 9, "start": 0.5, "length": 0.6}]}})",
       "a.layers[0].length: runs past the sound's end"},
      {R"({"a": {"length": 1, "layers": [{"wave": "noise", "adsr": [0, 0, 1]}]}})",
       "a.layers[0].adsr: expected [attack, decay, sustain, release]"},
      {R"({"a": {"length": 1, "layers": [{"wave": "noise", "adsr": [0, 0, 2, 0]}]}})",
       "a.layers[0].adsr[2]: must be from 0 to 1"},
      {R"({"a": {"length": 1, "layers": [{"wave": "noise", "decay": 1, "adsr": [0, 0, 1, 0]}]}})",
       "a.layers[0].adsr: give either adsr or attack and decay"},
      {R"({"a": {"length": 1, "layers": [{"wave": "noise", "decay": 0}]}})",
       "a.layers[0].decay: must be greater than 0"},
      {R"({"a": {"length": 1, "layers": [{"wave": "noise", "lowpass_to": 200}]}})",
       "a.layers[0].lowpass_to: needs lowpass"},
      {R"({"a": {"length": 1, "peak": 3, "layers": [)" + tone + "]}}",
       "a.peak: must be from -60 to 0 dB"},
      {R"({"m": {"tempo": 120, "parts": [{)" + lead +
           R"(, "notes": [["C4", 1], ["E4", 1], ["G4", 1], ["H4", 1]]}]}})",
       "sounds.json: m.parts[0].notes[3]: unknown note \"H4\""},
      {R"({"m": {"tempo": 120, "parts": [{)" + lead + R"(, "notes": [["C4", 1], ["rest", 0]]}]}})",
       "m.parts[0].notes[1][1]: must be greater than 0"},
      {R"({"m": {"tempo": 120, "parts": [{)" + lead + R"(, "notes": [["C4", 1, 2]]}]}})",
       "m.parts[0].notes[0]: expected [note, beats]"},
      {R"({"m": {"tempo": 120, "parts": [{)" + lead + R"(, "notes": [[4, 1]]}]}})",
       "m.parts[0].notes[0]: expected [note, beats]"},
      {R"({"m": {"tempo": 0, "parts": [{)" + lead + R"(, "notes": [["C4", 1]]}]}})",
       "m.tempo: must be greater than 0"},
      {R"({"m": {"tempo": 120, "parts": [{"notes": [["C4", 1]]}]}})",
       "m.parts[0].instrument: missing"},
      {R"({"m": {"tempo": 120, "parts": [{"instrument": [{"wave": "sine", "freq": 440}], )"
       R"("notes": [["C4", 1]]}]}})",
       "m.parts[0].instrument[0].freq: unknown key"},
      {R"({"m": {"tempo": 120, "parts": [{)" + lead + R"(, "notes": [["C4", 2]]}, {)" + lead +
           R"(, "notes": [["C3", 1]]}]}})",
       "m.parts[1].notes: lasts 1"},
      {R"({"m": {"tempo": 1, "parts": [{)" + lead + R"(, "notes": [["C4", 2]]}]}})",
       "m: lasts more than 60 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A substring match, so an entry may leave out the file name or the end of the message.
    EXPECT_NE(ErrorOf(c.text).find(c.message), std::string::npos) << ErrorOf(c.text);
  }
}

TEST(RecipeParserTest, ReadsSoundsAndMelodiesWithTheirDefaults) {
  // Neither layer of shot gives a length and tune gives no peak, so the checks below cover those
  // defaults.
  const std::vector<Recipe> recipes = ParseRecipes(json::parse(R"({
    "shot": {"length": 0.5, "peak": -3, "layers": [
      {"wave": "noise", "lowpass": 4000, "lowpass_to": 500, "decay": 0.2},
      {"wave": "sine", "freq": 120, "sweep_to": 40, "start": 0.1, "adsr": [0.01, 0.1, 0.5, 0.2]}]},
    "tune": {"tempo": 90, "parts": [
      {"instrument": [{"wave": "square", "ratio": 2, "gain": 0.5}],
       "notes": [["A4", 1.5], ["rest", 0.5]], "gain": 0.8}]}
  })"),
                                                   "sounds.json");
  ASSERT_EQ(recipes.size(), 2u);

  const Recipe& shot = recipes[0];
  EXPECT_EQ(shot.name, "shot");
  EXPECT_EQ(shot.peak_db, -3);
  // std::get throws if the recipe was read as a melody, so this also checks its kind.
  const auto& sound = std::get<SoundRecipe>(shot.body);
  ASSERT_EQ(sound.layers.size(), 2u);
  const Layer& noise = sound.layers[0];
  EXPECT_EQ(noise.wave, Wave::Noise);
  // A decay without adsr selects the Decay shape; the second layer, which has adsr, gets the other
  // one.
  EXPECT_EQ(noise.envelope.shape, Envelope::Shape::Decay);
  EXPECT_EQ(noise.envelope.decay, 0.2);
  EXPECT_EQ(noise.lowpass_to, 500);
  EXPECT_EQ(noise.length, 0.5);
  const Layer& thump = sound.layers[1];
  EXPECT_EQ(thump.frequency, 120);
  EXPECT_EQ(thump.sweep_to, 40);
  // Without a length a layer runs to the end of the sound, 0.5 - 0.1 = 0.4. The subtraction can
  // round, so the comparison allows for it.
  EXPECT_DOUBLE_EQ(thump.length, 0.4);
  EXPECT_EQ(thump.envelope.shape, Envelope::Shape::Adsr);
  EXPECT_EQ(thump.envelope.attack, 0.01);
  EXPECT_EQ(thump.envelope.decay, 0.1);
  EXPECT_EQ(thump.envelope.sustain, 0.5);
  EXPECT_EQ(thump.envelope.release, 0.2);

  const Recipe& tune = recipes[1];
  // The level used when peak is left out.
  EXPECT_EQ(tune.peak_db, -1);
  const auto& melody = std::get<MelodyRecipe>(tune.body);
  EXPECT_EQ(melody.tempo, 90);
  ASSERT_EQ(melody.parts.size(), 1u);
  const MelodyPart& part = melody.parts[0];
  EXPECT_EQ(part.gain, 0.8);
  // An instrument layer keeps its ratio in the field that holds hertz in a layer of a sound.
  EXPECT_EQ(part.instrument[0].frequency, 2);
  ASSERT_EQ(part.notes.size(), 2u);
  EXPECT_EQ(part.notes[0].frequency, 440);
  EXPECT_EQ(part.notes[0].beats, 1.5);
  // A rest stays in the list as a note of frequency 0, so its beats still take up time.
  EXPECT_EQ(part.notes[1].frequency, 0);
}

}  // namespace
}  // namespace engine
