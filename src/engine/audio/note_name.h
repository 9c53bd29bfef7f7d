#pragma once
// Equal-tempered pitch of a note name: a letter A-G, an optional '#' or 'b',
// an octave 0-8 ("A4" is 440 Hz, "C4" middle C).
#include <optional>
#include <string_view>

namespace engine {

std::optional<double> NoteFrequency(std::string_view name);

}  // namespace engine
