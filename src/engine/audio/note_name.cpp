/*
 * Turns a two- or three-character note name into a semitone number and that into a frequency, with
 * nullopt for a malformed name.
 */
#include "engine/audio/note_name.h"

#include <cmath>

namespace engine {

std::optional<double> NoteFrequency(std::string_view name) {
  if (name.size() < 2 || name.size() > 3) return std::nullopt;
  // Semitones above C for A..G.
  static constexpr int kLetter[] = {9, 11, 0, 2, 4, 5, 7};
  if (name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = kLetter[name[0] - 'A'];
  std::size_t at = 1;
  if (name[at] == '#' || name[at] == 'b') {
    semitone += name[at] == '#' ? 1 : -1;
    ++at;
  }
  // The length test comes first, so "A#" fails before a missing octave is read; "C10" fails here
  // too.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return std::nullopt;
  // C4 gives 12 * 5 + 0 = 60 and A4 gives 69, the 440 Hz reference. Cb4 gives 59, the same as B3.
  const int midi = 12 * (name[at] - '0' + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace engine
