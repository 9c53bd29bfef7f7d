#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bot/bot_player.h"
#include "engine/runtime/options.h"
#include "engine/runtime/session.h"
#include "engine/store/data_dir.h"
#include "engine/store/prefs_command.h"

namespace {

// `salvo prefs ... [--data-dir DIR]`
int RunPrefs(std::vector<std::string> args) {
  std::filesystem::path data_dir = engine::DefaultDataDir();
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--data-dir") continue;
    if (i + 1 >= args.size()) {
      engine::PrintUsage(std::cerr);
      return 2;
    }
    data_dir = args[i + 1];
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    break;
  }
  return engine::RunPrefsCommand(args, data_dir, std::cout, std::cerr);
}

// With --bot, the bot plays: its settings are content (bot.json).
engine::InputDeviceMaker BotIfAsked(const engine::RunOptions& options) {
  if (!options.bot) return {};
  return [take_continue = options.bot_continue](const std::filesystem::path& content_dir) {
    return std::make_unique<BotPlayer>(LoadBotConfig(content_dir / "bot.json", "bot.json"), take_continue);
  };
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "prefs") return RunPrefs({args.begin() + 1, args.end()});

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
