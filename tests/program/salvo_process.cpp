/*
 * Runs a child program to its end, with stdin from /dev/null and stdout and stderr sent to files
 * in a temporary folder, then hands both texts and the exit status back in an Outcome. RunSalvo
 * puts the built binary in front of its arguments and goes through RunCommand; TracedRun only
 * builds an argument list for it. Outcome keeps the raw text, so each Trace call splits and parses
 * stdout again.
 */
#include "program/salvo_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

extern char** environ;

namespace program_tests {

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A newline at the very end adds no empty line: "a\nb\n" gives two lines, and empty text gives
  // none.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::vector<nlohmann::json> Outcome::Trace() const {
  std::vector<nlohmann::json> lines;
  for (const std::string& text : SplitLines(out)) {
    // With exceptions turned off, bad text comes back as a discarded value, so one bad line is
    // reported and the rest are still parsed.
    nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    if (line.is_discarded() || !line.is_object()) {
      ADD_FAILURE() << "not a trace line: " << text;
      continue;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<nlohmann::json> Outcome::Trace(const std::string& ev) const {
  std::vector<nlohmann::json> found;
  for (nlohmann::json& line : Trace()) {
    if (line.value("ev", "") == ev) found.push_back(std::move(line));
  }
  return found;
}

std::vector<std::string> Outcome::ErrLines() const { return SplitLines(err); }

Outcome RunSalvo(const std::vector<std::string>& args) {
  std::vector<std::string> command = {SALVO_BINARY};
  command.insert(command.end(), args.begin(), args.end());
  return RunCommand(command);
}

Outcome RunCommand(std::vector<std::string> argv_text) {
  testing_support::TempDir dir;
  const std::string out_file = (dir.path() / "stdout").string();
  const std::string err_file = (dir.path() / "stderr").string();

  std::vector<char*> argv;
  // The pointers lead into argv_text's own strings, so it must stay unchanged until the spawn. The
  // list has to end in a null.
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Files, not pipes: the child can write any amount while the parent sits in waitpid, with no
  // full pipe to block it.
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);

  Outcome outcome;
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << argv_text.front();
    return outcome;
  }
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  // A child ended by a signal has no exit status, so status stays -1; what it wrote is still read
  // below.
  if (WIFEXITED(wait_status)) outcome.status = WEXITSTATUS(wait_status);
  outcome.out = ReadAll(out_file);
  outcome.err = ReadAll(err_file);
  return outcome;
}

std::vector<std::string> TracedRun(const std::filesystem::path& data_dir,
                                   std::vector<std::string> more) {
  std::vector<std::string> args = {"--headless", "--trace", "--data-dir", data_dir.string()};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace program_tests
