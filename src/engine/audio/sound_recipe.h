#pragma once
// How a clip is synthesised: a sound is layers of oscillators over a fixed
// length; a melody is parts, each an instrument (layers pitched by the note)
// playing a line of notes at a tempo.
#include <string>
#include <variant>
#include <vector>

namespace engine {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
  enum class Shape {
    Decay,  // rise over `attack`, then fall exponentially, 60 dB per `decay` (0: hold)
    Adsr,   // rise, fall linearly to `sustain` over `decay`, release to 0 by the end
  };
  Shape shape = Shape::Decay;
  double attack = 0.002;
  double decay = 0.0;
  double sustain = 1.0;
  double release = 0.0;
};

struct Layer {
  Wave wave = Wave::Sine;
  // Hz in a sound; a multiple of the note's pitch in an instrument. Unused by noise.
  double frequency = 1.0;
  double sweep_to = 0.0;  // exponential glide target over the layer, 0: none
  double gain = 1.0;
  double start = 0.0;   // seconds into the sound
  double length = 0.0;  // seconds, 0: to the sound's end
  Envelope envelope;
  double lowpass = 0.0;     // Hz, 0: none
  double lowpass_to = 0.0;  // Hz the cut-off glides to, 0: fixed
  double highpass = 0.0;    // Hz, 0: none
};

struct SoundRecipe {
  double length = 0.0;
  std::vector<Layer> layers;
};

struct Note {
  double frequency = 0.0;  // 0: rest
  double beats = 0.0;
};

struct MelodyPart {
  std::vector<Layer> instrument;
  std::vector<Note> notes;
  double gain = 1.0;
};

struct MelodyRecipe {
  double tempo = 120.0;  // beats per minute
  std::vector<MelodyPart> parts;
};

struct Recipe {
  std::string name;
  double peak_db = -1.0;  // the clip is scaled so its loudest sample sits here
  std::variant<SoundRecipe, MelodyRecipe> body;
};

}  // namespace engine
