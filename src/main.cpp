/*
 * Chooses between the prefs command, the informational options and the game, and turns the outcome
 * into the exit code: 0 for help and version, 2 for a command line that does not parse, otherwise
 * whatever the command or the game returns.
 */
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bot_device.h"
#include "engine/runtime/options.h"
#include "engine/runtime/session.h"
#include "engine/store/data_dir.h"
#include "engine/store/prefs_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Tested before option parsing and only as the first argument, so everything after it belongs to
  // the prefs command.
  if (!args.empty() && args[0] == "prefs") {
    return engine::RunPrefsCommand({args.begin() + 1, args.end()}, engine::DefaultDataDir(), std::cout,
                                   std::cerr);
  }

  const engine::ParsedCommandLine parsed = engine::ParseCommandLine(args);
  switch (parsed.outcome) {
    case engine::ParseOutcome::Help:
      engine::PrintUsage(std::cout);
      return 0;
    case engine::ParseOutcome::Version:
      std::cout << "salvo " << SALVO_VERSION << "\n";
      return 0;
    case engine::ParseOutcome::Error:
      std::cerr << "salvo: " << parsed.error << "\n";
      engine::PrintUsage(std::cerr);
      return 2;
    case engine::ParseOutcome::Run:
      break;
  }
  return engine::RunGame(parsed.options, BotIfAsked(parsed.options));
}
