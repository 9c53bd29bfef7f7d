#pragma once
// Reads the recipes of a sounds file. The file is one object from clip name to
// recipe:
//   sound:  {"length": s, "layers": [layer...], "peak": dB}
//   melody: {"tempo": bpm, "parts": [{"instrument": [layer...],
//            "notes": [["C4", beats], ["rest", beats]...], "gain": g}...], "peak": dB}
//   layer:  {"wave": "sine|square|triangle|saw|noise", "freq": Hz, "sweep_to": Hz,
//            "gain": g, "start": s, "length": s, "attack": s, "decay": s,
//            "adsr": [attack, decay, sustain, release], "lowpass": Hz, "lowpass_to": Hz,
//            "highpass": Hz}
// In an instrument "ratio" (times the note's pitch) takes the place of "freq",
// and "sweep_to", "start" and "length" do not apply. Every part of a melody
// lasts the same number of beats. A fault throws ContentError naming the file
// and the place, e.g. "menu_theme.parts[0].notes[3]".
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/sound_recipe.h"

namespace engine {

std::vector<Recipe> ParseRecipes(const nlohmann::json& root, const std::string& file);

}  // namespace engine
