#pragma once
// Drives the built `salvo` as a child process, the way other programs do:
// arguments in; exit status, stdout and stderr out.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace program_tests {

struct Outcome {
  int status = -1;  // the exit status; -1 when the process did not exit by itself
  std::string out;
  std::string err;

  // stdout as trace lines; a line that is not a JSON object fails the test.
  std::vector<nlohmann::json> Trace() const;
  std::vector<nlohmann::json> Trace(const std::string& ev) const;
  std::vector<std::string> ErrLines() const;
};

Outcome RunSalvo(const std::vector<std::string>& args);
// Any program, found on the PATH when not named by a path.
Outcome RunCommand(std::vector<std::string> argv);

// "--headless --trace --data-dir DIR" followed by `more`.
std::vector<std::string> TracedRun(const std::filesystem::path& data_dir,
                                   std::vector<std::string> more);

void WriteFile(const std::filesystem::path& file, const std::string& text);

}  // namespace program_tests
