#pragma once
#include <filesystem>

namespace engine {

// Where the player's data lives: $XDG_DATA_HOME/salvo when that is set and
// absolute, else $HOME/.local/share/salvo.
std::filesystem::path DefaultDataDir();

}  // namespace engine
