#pragma once
// `salvo prefs ...`: inspect and edit the progress store from the shell.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

// `args` are the words after "prefs": list | get KEY | set KEY int|float VALUE
// | delete KEY. Returns the exit status: 0 done, 1 absent key or store not
// usable, 2 bad usage.
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err);

}  // namespace engine
