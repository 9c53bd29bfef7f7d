#pragma once
// `salvo prefs ...`: inspect and edit the progress store from the shell.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

// `commandLine` is the words after "prefs": list | get KEY | set KEY
// int|float VALUE | delete KEY, with `--data-dir DIR` (else `defaultDataDir`)
// anywhere before an optional `--` that ends the options. Returns the exit
// status: 0 done, 1 absent key or store not usable, 2 bad usage.
int RunPrefsCommand(const std::vector<std::string>& commandLine,
                    const std::filesystem::path& defaultDataDir, std::ostream& out,
                    std::ostream& err);

}  // namespace engine
