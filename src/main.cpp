#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bot/bot_player.h"
#include "engine/base/content_error.h"
#include "engine/runtime/options.h"
#include "engine/runtime/session.h"
#include "engine/store/data_dir.h"
#include "engine/store/prefs_command.h"

namespace {

// With --bot, the bot plays: its settings are content (bot.json).
engine::InputDeviceMaker BotIfAsked(const engine::RunOptions& options) {
  if (!options.bot) return {};
  const BotPlan plan{options.bot_continue, options.bot_route, options.bot_mode, options.bot_levels};
  return [plan](const std::filesystem::path& content_dir) {
    BotConfig config = LoadBotConfig(content_dir / "bot.json", "bot.json");
    const std::size_t modes = config.route.modes.size();
    if (plan.follow_route && modes > 0 && static_cast<std::size_t>(plan.mode) >= modes)
      throw engine::ContentError("bot.json", "route.modes",
                                 "lists " + std::to_string(modes) + " modes, so there is no --bot-mode " +
                                     std::to_string(plan.mode));
    return std::make_unique<BotPlayer>(std::move(config), plan);
  };
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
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
